#pragma once

#include <QString>
#include <memory>

namespace zettori::test {

// The user's short date format, set as a user sets it for as long as this lives, then put back:
// on Windows a format of the region settings ("yyyy年M月d日"), elsewhere the locale that
// LC_TIME names ("de_DE.UTF-8"), which decides the format there.
class UserDateFormat {
public:
    explicit UserDateFormat(const QString& setting);
    ~UserDateFormat();
    UserDateFormat(const UserDateFormat&) = delete;
    UserDateFormat& operator=(const UserDateFormat&) = delete;

private:
    struct Saved; // what the setting was, in each system's own terms
    std::unique_ptr<Saved> m_saved;
};

} // namespace zettori::test
