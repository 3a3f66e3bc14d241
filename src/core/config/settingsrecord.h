#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace tavrel {

// The thirteen settings kept in 程序配置.kxp, one per line. The first eight
// are texts kept exactly as read; the five colours are signed 32-bit values
// in the form 0x00BBGGRR (a set top bit names a system colour).
struct SettingsRecord {
    QString biaoji;         // window layer: "1" normal, "2" in front, "3" behind
    QString ziti;           // output font name
    QString zixing;         // output font style: "常规", "粗体", "斜体"
    QString daxiao;         // output font size, two digits
    QString kuozhanmingshu; // number of extensions in this edition
    QString tuopanbiaoji;   // tray icon: "1" shown, "2" not shown
    QString shijian;        // date of the last upgrade
    QString fangan;         // menu colour scheme name
    std::int32_t MenuTitleFromColour = 0;
    std::int32_t MenuTitleToColour = 0;
    std::int32_t MenuBorderColour = 0;
    std::int32_t MenuSelectTextColour = 0;
    std::int32_t MenuSelectBackColour = 0;

    bool operator==(const SettingsRecord&) const = default;

    // The defaults of a fresh installation (colours of the scheme "淡淡素雅").
    static SettingsRecord defaults();
};

namespace config {

inline constexpr int kLineCount = 13;

// The file's bytes: thirteen GBK lines, each ended by CR LF; colour lines in
// the form " 14142122 " / "-2147483633 ".
QByteArray write(const SettingsRecord& record);

// A colour line as the writer prints it (without the line end).
QByteArray formatNumber(std::int32_t value);

// Reads a colour line: blanks around the number are ignored and a fraction
// is rounded half to even. Empty when the text is not a number in the 32-bit
// range.
std::optional<std::int32_t> parseNumber(const QString& text);

// The result of reading a configuration file.
struct ReadResult {
    SettingsRecord record;
    // Lines that were missing or could not be read; they took the default
    // value. Empty for a sound file.
    QStringList problems;
    // The numbers (1 to 13) of those lines.
    QList<int> badLines;
};

// Reads the file's bytes. Only the first thirteen lines count; a line ends
// at CR, LF or CR LF. A missing line or a colour that is not a number takes
// the default value and is named in `problems`; nothing is thrown away.
ReadResult read(const QByteArray& bytes);

// A setting's text read as a number: blanks around the number are ignored.
std::optional<double> readNumber(const QString& text);

// A date as users and the system write it: yyyy-M-d, yyyy/M/d, yyyy.M.d or
// yyyy年M月d日, optionally followed by a blank and a time.
std::optional<QDate> parseDate(const QString& text);

// The font sizes the settings dialog offers, in points.
inline constexpr double kSmallestSize = 8;
inline constexpr double kLargestSize = 13;

// Puts a usable value in place of a layer or tray flag that is not a number,
// a font size outside the settings dialog's range, or an extension count
// that is not a whole number, so that the program starts all the same.
// Returns the names of the fields replaced.
QStringList sanitise(SettingsRecord* record);

// What the user calls the setting of a line (1 to 13) or of a field name
// ("daxiao" is "字体大小"); the five colour lines are "菜单颜色".
QString fieldLabel(int line);
QString fieldLabel(const QString& field);

} // namespace config
} // namespace tavrel
