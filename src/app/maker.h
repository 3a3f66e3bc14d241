#pragma once

#include <QString>

// The maker's addresses. They are settings of the build (CMake cache
// variables TAVREL_MAKER_MAIL, TAVREL_MAKER_QQ, TAVREL_HOME_PAGE), held here
// and nowhere else.
namespace tavrel::maker {

QString mail();
QString qq();
QString homePage();

} // namespace tavrel::maker
