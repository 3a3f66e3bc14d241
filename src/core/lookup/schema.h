#pragma once

// The table of data.kxs as the builder writes it: one table 扩展名 with nine
// text columns and an index on the key that ignores letter case. The
// builder, the test fixtures and the benchmark make databases from these
// statements.

#include <QString>
#include <QStringList>

namespace tavrel::schema {

inline const QString kTable = QStringLiteral("扩展名");

// The nine columns in their order: the key, 信息1..6, the credit, the link.
inline const QStringList kColumns{
    QStringLiteral("扩展名"), QStringLiteral("信息1"),    QStringLiteral("信息2"),
    QStringLiteral("信息3"),  QStringLiteral("信息4"),    QStringLiteral("信息5"),
    QStringLiteral("信息6"),  QStringLiteral("特别鸣谢"), QStringLiteral("下载链接")};

// CREATE TABLE with the nine text columns and any `extra` ones after them.
inline QString createTable(const QStringList& extra = {}) {
    QStringList columns;
    for (const QString& c : kColumns + extra)
        columns << QStringLiteral("\"%1\" TEXT").arg(c);
    return QStringLiteral("CREATE TABLE \"%1\" (%2);").arg(kTable, columns.join(QStringLiteral(", ")));
}

// INSERT of one row's nine columns, bound as ?1..?9 in kColumns' order.
inline QString insertRow() {
    QStringList columns;
    for (const QString& c : kColumns)
        columns << QStringLiteral("\"%1\"").arg(c);
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9);")
        .arg(kTable, columns.join(QStringLiteral(", ")));
}

// The index the lookup searches by: the key, ignoring letter case.
inline QString createIndex() {
    return QStringLiteral("CREATE INDEX \"扩展名_键\" ON \"%1\" (\"扩展名\" COLLATE NOCASE);").arg(kTable);
}

} // namespace tavrel::schema
