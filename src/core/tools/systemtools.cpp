#include "core/tools/systemtools.h"

namespace tavrel {

const std::vector<SystemToolInfo>& systemTools() {
    static const std::vector<SystemToolInfo> tools{
        {SystemTool::Notepad,
         QStringLiteral("记事本"),
         QStringLiteral("\\system32\\notepad.exe"),
         false,
         false,
         {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
          QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("xed"),
          QStringLiteral("pluma"), QStringLiteral("featherpad"), QStringLiteral("leafpad")}},
        {SystemTool::Wordpad,
         QStringLiteral("写字板"),
         QStringLiteral("C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"),
         true,
         false,
         {QStringLiteral("libreoffice --writer"), QStringLiteral("abiword"),
          QStringLiteral("calligrawords")}},
        {SystemTool::Calculator,
         QStringLiteral("计算器"),
         QStringLiteral("\\system32\\calc.exe"),
         false,
         false,
         {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
          QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")}},
        {SystemTool::GroupPolicy,
         QStringLiteral("组策略"),
         QStringLiteral("\\system32\\gpedit.msc"),
         false,
         true,
         {}},
        {SystemTool::Services,
         QStringLiteral("服务管理器"),
         QStringLiteral("\\system32\\services.msc"),
         false,
         true,
         {QStringLiteral("systemd-manager")}},
        {SystemTool::ComputerManagement,
         QStringLiteral("计算机管理"),
         QStringLiteral("\\system32\\compmgmt.msc"),
         false,
         true,
         {QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
          QStringLiteral("xfce4-settings-manager"), QStringLiteral("mate-control-center"),
          QStringLiteral("lxqt-config")}},
        {SystemTool::Explorer,
         QStringLiteral("资源管理器"),
         QStringLiteral("\\explorer.exe"),
         false,
         false,
         {QStringLiteral("nautilus"), QStringLiteral("dolphin"), QStringLiteral("thunar"),
          QStringLiteral("nemo"), QStringLiteral("caja"), QStringLiteral("pcmanfm-qt"),
          QStringLiteral("pcmanfm")}},
        {SystemTool::CommandPrompt,
         QStringLiteral("命令提示符"),
         QStringLiteral("\\system32\\cmd.exe"),
         false,
         false,
         {QStringLiteral("x-terminal-emulator"), QStringLiteral("gnome-terminal"), QStringLiteral("konsole"),
          QStringLiteral("xfce4-terminal"), QStringLiteral("mate-terminal"), QStringLiteral("lxterminal"),
          QStringLiteral("xterm")}},
        {SystemTool::Registry,
         QStringLiteral("注册表编辑器"),
         QStringLiteral("\\system32\\regedt32.exe"),
         false,
         false,
         {QStringLiteral("dconf-editor")}},
        {SystemTool::Clipboard,
         QStringLiteral("剪贴板查看器"),
         QStringLiteral("\\system32\\clipbrd.exe"),
         false,
         true,
         {QStringLiteral("copyq"), QStringLiteral("diodon"), QStringLiteral("parcellite"),
          QStringLiteral("clipit"), QStringLiteral("xclipboard")}},
        {SystemTool::DirectX,
         QStringLiteral("directX诊断工具"),
         QStringLiteral("\\system32\\dxdiag.exe"),
         false,
         true,
         {QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")}},
    };
    return tools;
}

const SystemToolInfo& systemTool(SystemTool tool) {
    for (const SystemToolInfo& info : systemTools())
        if (info.tool == tool) return info;
    return systemTools().front();
}

QStringList chmViewers() {
    return {QStringLiteral("xchm"), QStringLiteral("kchmviewer")};
}

} // namespace tavrel
