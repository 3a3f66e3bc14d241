#include "support/environment.h"

#include <QtGlobal>

namespace tavrel::test {

namespace {
void put(const QByteArray& name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name.constData(), *value);
    else
        qunsetenv(name.constData());
}
} // namespace

ScopedEnvironment::ScopedEnvironment(const char* name, std::optional<QByteArray> value) : m_name(name) {
    if (qEnvironmentVariableIsSet(name)) m_previous = qgetenv(name);
    put(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    put(m_name, m_previous);
}

} // namespace tavrel::test
