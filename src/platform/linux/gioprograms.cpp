// GIO first: its headers use names that Qt's headers define as macros.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/linux/gioprograms.h"

#include <QByteArray>
#include <QStringList>

namespace tavrel {

namespace {

QString takeString(gchar* text) {
    const QString s = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return s;
}

// GIO keeps only the translations of the process's own locale, so the
// Chinese name is read from the .desktop file itself: Name for zh_CN, which
// falls back to Name[zh].
QString chineseName(GAppInfo* app) {
    if (G_IS_DESKTOP_APP_INFO(app)) {
        if (const char* file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app))) {
            GKeyFile* keys = g_key_file_new();
            QString name;
            if (g_key_file_load_from_file(keys, file, G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
                for (const char* locale : {"zh_CN", "zh_Hans"}) {
                    gchar* exact =
                        g_key_file_get_locale_for_key(keys, G_KEY_FILE_DESKTOP_GROUP, "Name", locale);
                    const bool translated = exact != nullptr;
                    g_free(exact);
                    if (translated) {
                        name = takeString(g_key_file_get_locale_string(keys, G_KEY_FILE_DESKTOP_GROUP, "Name",
                                                                       locale, nullptr));
                        break;
                    }
                }
            }
            g_key_file_free(keys);
            if (!name.isEmpty()) return name;
        }
    }
    return QString::fromUtf8(g_app_info_get_display_name(app));
}

} // namespace

std::vector<OpenWithProgram> gioProgramsFor(const QString& mimeType) {
    std::vector<OpenWithProgram> programs;
    if (mimeType.isEmpty()) return programs;
    const QByteArray type = mimeType.toUtf8();
    QStringList seen;
    auto add = [&](GAppInfo* app, bool isDefault) {
        const char* id = g_app_info_get_id(app);
        const QString key = id ? QString::fromUtf8(id) : chineseName(app);
        if (seen.contains(key) || !g_app_info_should_show(app)) return;
        seen << key;
        programs.push_back({chineseName(app), isDefault});
    };

    if (GAppInfo* def = g_app_info_get_default_for_type(type.constData(), FALSE)) {
        add(def, true);
        g_object_unref(def);
    }
    GList* all = g_app_info_get_all_for_type(type.constData());
    for (GList* l = all; l; l = l->next)
        add(G_APP_INFO(l->data), false);
    g_list_free_full(all, g_object_unref);
    return programs;
}

} // namespace tavrel
