#pragma once

#include <QByteArray>

#include <optional>

namespace tavrel::test {

// Sets (or, with no value, removes) an environment variable for as long as
// it lives, then puts back what was there before.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, std::optional<QByteArray> value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    QByteArray m_name;
    std::optional<QByteArray> m_previous;
};

} // namespace tavrel::test
