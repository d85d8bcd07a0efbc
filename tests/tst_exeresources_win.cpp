// What Windows reads from applefall.exe before it runs a line of it, read
// the way Windows reads it: the manifest through an activation context, the
// version texts through the version API, the icon through the shell.
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

class TestExeResources : public QObject
{
    Q_OBJECT

private slots:
    void manifestSettings_data();
    void manifestSettings();
    void manifestSupportsWindows10And11();
    void qtScalesAsTheManifestSays();
    void versionLanguage();
    void versionTexts_data();
    void versionTexts();
    void iconForTheTaskbar();
};

namespace {

// The program, built beside the tests.
std::wstring exePath()
{
    const QString path =
        QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath())
                                     .absoluteFilePath(QStringLiteral("applefall.exe")));
    return path.toStdWString();
}

// The activation context Windows makes from the .exe's manifest as it
// starts the program.
class ManifestContext
{
public:
    ManifestContext()
        : path(exePath())
    {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1); // CREATEPROCESS_MANIFEST_RESOURCE_ID
        handle = CreateActCtxW(&request);
    }
    ~ManifestContext()
    {
        if (isValid())
            ReleaseActCtx(handle);
    }
    ManifestContext(const ManifestContext &) = delete;
    ManifestContext &operator=(const ManifestContext &) = delete;

    bool isValid() const { return handle != INVALID_HANDLE_VALUE; }

    // A value of the application's windowsSettings in the namespace of its
    // year, empty when not set.
    QString setting(const QString &nameSpace, const QString &name) const
    {
        std::array<wchar_t, 64> value{};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, handle, reinterpret_cast<const wchar_t *>(nameSpace.utf16()),
                                  reinterpret_cast<const wchar_t *>(name.utf16()), value.data(),
                                  value.size(), &written))
            return {};
        return QString::fromWCharArray(value.data());
    }

    std::vector<GUID> supportedOperatingSystems() const
    {
        SIZE_T size = 0;
        QueryActCtxW(0, handle, nullptr, CompatibilityInformationInActivationContext, nullptr, 0,
                     &size);
        std::vector<unsigned char> buffer(size);
        std::vector<GUID> systems;
        if (size < sizeof(DWORD)
            || !QueryActCtxW(0, handle, nullptr, CompatibilityInformationInActivationContext,
                             buffer.data(), size, nullptr))
            return systems;
        // An element count, then GUID and type per element; newer systems
        // add a 64-bit version to each, aligning them to 8 bytes, which the
        // MinGW-w64 headers do not know of.
        DWORD count = 0;
        std::memcpy(&count, buffer.data(), sizeof count);
        const bool versioned = size != sizeof(DWORD) + count * (sizeof(GUID) + sizeof(DWORD));
        const size_t first = versioned ? 8 : sizeof(DWORD);
        const size_t stride = versioned ? 32 : sizeof(GUID) + sizeof(DWORD);
        for (DWORD i = 0; i < count && first + (i + 1) * stride <= size; ++i) {
            GUID id;
            DWORD type = 0;
            std::memcpy(&id, buffer.data() + first + i * stride, sizeof id);
            std::memcpy(&type, buffer.data() + first + i * stride + sizeof id, sizeof type);
            if (type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                systems.push_back(id);
        }
        return systems;
    }

private:
    std::wstring path;
    HANDLE handle = INVALID_HANDLE_VALUE;
};

// The version resource, as Explorer's file properties read it.
class VersionInfo
{
public:
    VersionInfo()
    {
        const std::wstring path = exePath();
        DWORD ignored = 0;
        data.resize(GetFileVersionInfoSizeW(path.c_str(), &ignored));
        if (!data.empty() && !GetFileVersionInfoW(path.c_str(), 0, DWORD(data.size()), data.data()))
            data.clear();
    }

    bool isValid() const { return !data.empty(); }

    struct Translation
    {
        WORD language;
        WORD codePage;
    };

    std::vector<Translation> translations() const
    {
        void *value = nullptr;
        UINT size = 0;
        if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &size))
            return {};
        const auto *first = static_cast<const Translation *>(value);
        return {first, first + size / sizeof(Translation)};
    }

    QString text(const Translation &block, const QString &name) const
    {
        const QString path = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                                 .arg(block.language, 4, 16, QLatin1Char('0'))
                                 .arg(block.codePage, 4, 16, QLatin1Char('0'))
                                 .arg(name);
        void *value = nullptr;
        UINT size = 0;
        if (!VerQueryValueW(data.data(), reinterpret_cast<const wchar_t *>(path.utf16()), &value,
                            &size)
            || size == 0)
            return {};
        return QString::fromWCharArray(static_cast<const wchar_t *>(value));
    }

private:
    std::vector<unsigned char> data;
};

const QString dpiAwareNameSpace =
    QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings");
const QString dpiAwarenessNameSpace =
    QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings");

constexpr WORD russian = 0x0419;
constexpr WORD unicode = 1200;

} // namespace

void TestExeResources::manifestSettings_data()
{
    QTest::addColumn<QString>("nameSpace");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // Windows 10 1607 and later read dpiAwareness; older ones dpiAware.
    QTest::newRow("dpiAwareness") << dpiAwarenessNameSpace << QStringLiteral("dpiAwareness")
                                  << QStringLiteral("PerMonitorV2");
    QTest::newRow("dpiAware") << dpiAwareNameSpace << QStringLiteral("dpiAware")
                              << QStringLiteral("true/pm");
}

void TestExeResources::manifestSettings()
{
    QFETCH(QString, nameSpace);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const ManifestContext manifest;
    QVERIFY2(manifest.isValid(), "applefall.exe embeds no manifest Windows accepts");
    QCOMPARE(manifest.setting(nameSpace, name), value);
}

void TestExeResources::manifestSupportsWindows10And11()
{
    // Windows 10 and 11 share this identifier.
    constexpr GUID windows10 = {
        0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
    const ManifestContext manifest;
    QVERIFY(manifest.isValid());
    const std::vector<GUID> systems = manifest.supportedOperatingSystems();
    QCOMPARE(systems.size(), 1U);
    QVERIFY(IsEqualGUID(systems.front(), windows10));
}

// Qt makes its process per-monitor aware as it starts (version 2 where the
// system has it, which Wine 8 has not); the manifest tells Windows the same
// before that, so the two never disagree.
void TestExeResources::qtScalesAsTheManifestSays()
{
    QCOMPARE(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
             DPI_AWARENESS_PER_MONITOR_AWARE);
    QCOMPARE(ManifestContext().setting(dpiAwarenessNameSpace, QStringLiteral("dpiAwareness")),
             QStringLiteral("PerMonitorV2"));
}

// One language block, the program's own language: file properties show it.
void TestExeResources::versionLanguage()
{
    const VersionInfo version;
    QVERIFY(version.isValid());
    const std::vector<VersionInfo::Translation> blocks = version.translations();
    QCOMPARE(blocks.size(), 1U);
    QCOMPARE(blocks.front().language, russian);
    QCOMPARE(blocks.front().codePage, unicode);
}

void TestExeResources::versionTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("CompanyName") << QStringLiteral("CompanyName");
    QTest::newRow("FileDescription") << QStringLiteral("FileDescription");
    QTest::newRow("LegalCopyright") << QStringLiteral("LegalCopyright");
}

// The texts of the Russian block are Russian: apart from the program's name
// and its licence's, no Latin letters.
void TestExeResources::versionTexts()
{
    QFETCH(QString, name);
    QString text = VersionInfo().text({russian, unicode}, name);
    QVERIFY2(!text.isEmpty(), qPrintable(name));
    const auto isCyrillic = [](QChar c) { return c.script() == QChar::Script_Cyrillic; };
    QVERIFY2(std::any_of(text.cbegin(), text.cend(), isCyrillic), qPrintable(text));
    text.remove(QStringLiteral("Applefall")).remove(QStringLiteral("MIT"));
    const auto isLatin = [](QChar c) { return c.script() == QChar::Script_Latin; };
    QVERIFY2(std::none_of(text.cbegin(), text.cend(), isLatin), qPrintable(text));
}

// The main window has no icon of its own, so the taskbar shows the .exe's.
void TestExeResources::iconForTheTaskbar()
{
    const std::wstring path = exePath();
    QCOMPARE(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1U);
    HICON large = nullptr;
    HICON small = nullptr;
    ExtractIconExW(path.c_str(), 0, &large, &small, 1);
    QVERIFY(large != nullptr && small != nullptr);
    DestroyIcon(large);
    DestroyIcon(small);
}

APPLEFALL_TEST_MAIN(TestExeResources)
#include "tst_exeresources_win.moc"
