#pragma once

#include <QString>

namespace tavrel::notices {

// The instructions shown by the "说明" button and menu item.
QString instructions();
// The call to send in extensions, shown by a click on "搜索天下扩展名".
QString callForExtensions();

} // namespace tavrel::notices
