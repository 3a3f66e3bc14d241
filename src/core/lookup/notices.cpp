#include "core/lookup/notices.h"

#include "core/app/buildinfo.h"

namespace tavrel::notices {

QString instructions() {
    return QStringLiteral(
               "    "
               "您是否运行一些别的文件时会出现“打开方式”的提示框，而不知道这是个什么文件，用何软件打开呢？"
               "如果有的话那么这款小软件就会为您提供答案的。您只需在文本框中输入您所要查的扩展名，点击旁边的"
               "放大镜，或者把你要查扩展名的文件托到输入框。即可。单击“帮助”可察看更详细的说明信息！") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("声明：本软件存在介绍错误。本软件的介绍仅供参考！") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral(
               "    每一个软件或游戏的根目录里都可能有新的扩展名，希望热心的您能把您发现的新扩展名发给我，"
               "如果您提交了扩展名，那么您的名字将在本软件中永久的与您提交的扩展名关联！还将把您的名字写在本"
               "软"
               "下一个版本的鸣谢中，以示感谢！");
}

QString callForExtensions() {
    return QStringLiteral(
               "   "
               "虽然目前的扩展名数据库中已收录了近6000个扩展名的资料，但这还远远不够，毕竟现在的软件太多了。"
               "所以我提出了这个“搜索天下扩展名”，希望能借助大家的力量来完善软件的扩展名数据库。") +
           QStringLiteral("\r\n") +
           QStringLiteral("   需要您做的事很简单，只要把您平日里所见到的本程序未收录的扩展名，通过邮件（") +
           buildinfo::makerMail() + QStringLiteral("）或是QQ（") + buildinfo::makerQq() +
           QStringLiteral("）的形式告诉我就可以了。当然，如果您发现软件对某个扩展名的描述不准确或是不完善，也"
                          "希望能得到您的"
                          "更正。") +
           QStringLiteral("\r\n") + QStringLiteral("   搜索天下扩展名，期待您你的加入！");
}

} // namespace tavrel::notices
