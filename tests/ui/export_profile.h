#pragma once
// A profile folder of its own for a test that exports: while the object
// lives, USERPROFILE points into a temporary folder, so the exports land in
// its "Documents/ARVELO Turnaje/Export".

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace arvelo::test {

class ExportProfile {
public:
    ExportProfile() : had_(qEnvironmentVariableIsSet("USERPROFILE")), saved_(qgetenv("USERPROFILE")) {
        qputenv("USERPROFILE", dir_.path().toUtf8());
    }
    ~ExportProfile() {
        if (had_)
            qputenv("USERPROFILE", saved_);
        else
            qunsetenv("USERPROFILE");
    }
    ExportProfile(const ExportProfile&) = delete;
    ExportProfile& operator=(const ExportProfile&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.filePath("Documents/ARVELO Turnaje/Export"); }
    QStringList exported() const { return QDir(folder()).entryList(QDir::Files); }

private:
    QTemporaryDir dir_;
    bool had_;
    QByteArray saved_;
};

// A folder made read-only while the object lives, in a way that holds for
// every user. Root passes over a folder's permissions by its capability to
// override them, so the capability leaves the effective set of the calling
// thread meanwhile; threads that it starts (an export's worker) inherit that.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : folder_(std::move(folder)) {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
        overrideHeld_ = setOverride(false);
    }
    ~ReadOnlyFolder() {
        if (overrideHeld_) setOverride(true);
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True when nothing can be written into the folder now.
    bool holds() const {
        QFile probe(QDir(folder_).filePath("probe"));
        if (!probe.open(QIODevice::WriteOnly)) return true;
        probe.remove();
        return false;
    }

private:
    // Sets the override of file permissions in the thread's effective set;
    // returns whether it was there before.
    static bool setOverride(bool on) {
#ifdef __linux__
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        if (syscall(SYS_capget, &header, data) != 0) return false;
        auto& effective = data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective;
        const bool was = (effective & CAP_TO_MASK(CAP_DAC_OVERRIDE)) != 0;
        effective = on ? effective | CAP_TO_MASK(CAP_DAC_OVERRIDE) : effective & ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &header, data);
        return was;
#else
        (void)on;
        return false;
#endif
    }

    QString folder_;
    bool overrideHeld_ = false;
};

}  // namespace arvelo::test
