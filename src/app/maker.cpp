#include "app/maker.h"

namespace tavrel::maker {

QString mail() { return QStringLiteral(TAVREL_MAKER_MAIL); }
QString qq() { return QStringLiteral(TAVREL_MAKER_QQ); }
QString homePage() { return QStringLiteral(TAVREL_HOME_PAGE); }

} // namespace tavrel::maker
