// Calls the Windows branch of every core source that has one (but the phones'
// server, see CMakeLists.txt), so that each is linked with what it needs from
// Windows.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "i18n/os_locale.h"
#include "model/date_time.h"
#include "model/random.h"
#include "phones/phone_token.h"
#include "storage/app_database.h"
#include "storage/program_lock.h"
#include "storage/write_access.h"

// The data folder's source also opens the database there, which needs SQLite.
arvelo::AppDatabase arvelo::AppDatabase::openAt(const std::string&, const UpgradeProgress&) {
    throw std::logic_error("not linked here");
}

int main() {
    unsigned char bytes[16];
    arvelo::secureRandomBytes(bytes, sizeof bytes);
    const std::string text = arvelo::DateTime::now().toIso() + arvelo::osLocaleName() +
                             arvelo::AppDatabase::defaultPath() + arvelo::phones::newToken();
    const bool blocked = arvelo::findWriteBlock(text).has_value();
    const auto lock = arvelo::ProgramLock::acquire(arvelo::AppDatabase::defaultPath());
    std::printf("%zu %d %d\n", text.size(), blocked, static_cast<int>(lock.state()));
    return 0;
}
