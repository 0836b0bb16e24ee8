#pragma once
// The user that tests about access rights become, so that they check the
// same when they run as root (as in CI), which may write everything.

#include <pwd.h>
#include <sys/types.h>

namespace arvelo::test {

struct OrdinaryUser {
    uid_t uid;
    gid_t gid;
};

inline OrdinaryUser ordinaryUser() {
    const passwd* nobody = getpwnam("nobody");
    return nobody ? OrdinaryUser{nobody->pw_uid, nobody->pw_gid} : OrdinaryUser{65534, 65534};
}

}  // namespace arvelo::test
