// Which loads of local files a page may make: only of the files in the
// folders of the addresses the client opened, and only as what a page
// embeds, shows or navigates to.

#include "cef/backend_qt/profile/local_file_rule.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <ostream>
#include <vector>

namespace ravelune_test {
namespace {

using Type = QWebEngineUrlRequestInfo::ResourceType;

// "{dir}" in an address stands for a real folder holding a folder "app".
struct LoadCase {
  // Also the last part of the test's name, so it must be unique within its suite and hold only
  // letters, digits and underscores.
  const char* label;
  // Opened in this order before the load is judged. An empty list stands for a client that has
  // opened nothing, where no local file may load.
  std::vector<const char*> opened;
  const char* url;
  // Judged apart from the address: a file in an opened folder is still refused when the type is
  // one that hands its content to script.
  Type type;
  bool allowed;
};

void PrintTo(const LoadCase& load_case, std::ostream* out) {
  *out << load_case.label;
}

class LocalFileRuleTest : public ::testing::TestWithParam<LoadCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("app")));
  }

  QUrl Address(const char* text) const {
    QString address = QString::fromUtf8(text);
    address.replace(QLatin1String("{dir}"), dir_.path());
    return QUrl(address);
  }

 private:
  // Deletes the folder and what is in it when the fixture is destroyed, so no TearDown is needed.
  // Each case has its own fixture and so its own folder.
  QTemporaryDir dir_;
};

TEST_P(LocalFileRuleTest, AllowsOnlyTheAppsFilesAsEmbedded) {
  const LoadCase& load_case = GetParam();
  // A new rule for each case, as opened folders add up in it and one case's folders would
  // otherwise allow another's loads.
  backend_qt::LocalFileRule rule;
  for (const char* opened : load_case.opened)
    rule.AllowFolderOf(Address(opened));
  // Asked only after all the folders are opened. The load's address goes through the same
  // replacement as the opened ones, so both name the same real folder.
  EXPECT_EQ(rule.Allows(Address(load_case.url), load_case.type),
            load_case.allowed);
}

// Opens /srv/app/, the folder the file is in. The tests create nothing there: the rule judges an
// address and doesn't need the file to exist.
constexpr char kApp[] = "file:///srv/app/index.html";

INSTANTIATE_TEST_SUITE_P(
    Folders,
    LocalFileRuleTest,
    ::testing::Values(LoadCase{"FileInTheFolder",
                               {kApp},
                               "file:///srv/app/b.html",
                               Type::ResourceTypeMainFrame,
                               true},
                      LoadCase{"FileBelowTheFolder",
                               {kApp},
                               "file:///srv/app/img/a.png",
                               Type::ResourceTypeImage,
                               true},
                      LoadCase{"TheFolderItself",
                               {kApp},
                               "file:///srv/app/",
                               Type::ResourceTypeMainFrame,
                               true},
                      LoadCase{"FolderAbove",
                               {kApp},
                               "file:///srv/a.png",
                               Type::ResourceTypeImage,
                               false},
                      LoadCase{"FolderWithTheSameStart",
                               {kApp},
                               "file:///srv/apple/a.png",
                               Type::ResourceTypeImage,
                               false},
                      LoadCase{"UpAndOut",
                               {kApp},
                               "file:///srv/app/../secret.png",
                               Type::ResourceTypeImage,
                               false},
                      LoadCase{"EscapedUpAndOut",
                               {kApp},
                               "file:///srv/app/%2E%2E/s.png",
                               Type::ResourceTypeImage,
                               false},
                      LoadCase{"UpAndBackIn",
                               {kApp},
                               "file:///srv/x/../app/a.png",
                               Type::ResourceTypeImage,
                               true},
                      LoadCase{"EscapedNameInTheFolder",
                               {kApp},
                               "file:///srv/app/a%20b.png",
                               Type::ResourceTypeImage,
                               true},
                      LoadCase{"OtherHost",
                               {kApp},
                               "file://server/srv/app/a.png",
                               Type::ResourceTypeImage,
                               false},
                      LoadCase{"NothingOpened",
                               {},
                               "file:///srv/app/a.png",
                               Type::ResourceTypeImage,
                               false},
                      LoadCase{"WebAddressOpened",
                               {"http://127.0.0.1/index.html"},
                               "file:///index.html",
                               Type::ResourceTypeMainFrame,
                               false},
                      LoadCase{"EachOpenedFolder",
                               {kApp, "file:///opt/other/index.html"},
                               "file:///opt/other/a.png",
                               Type::ResourceTypeImage,
                               true},
                      // A folder's own address names that folder, with or
                      // without its slash; a file's, the folder it is in.
                      LoadCase{"FolderOpenedWithoutSlash",
                               {"file://{dir}/app"},
                               "file://{dir}/app/a.png",
                               Type::ResourceTypeImage,
                               true},
                      LoadCase{"FolderWithoutSlashIsNotItsParent",
                               {"file://{dir}/app"},
                               "file://{dir}/a.png",
                               Type::ResourceTypeImage,
                               false},
                      LoadCase{"FileOpened",
                               {"file://{dir}/app.html"},
                               "file://{dir}/a.png",
                               Type::ResourceTypeImage,
                               true},
                      LoadCase{"FolderOpenedWithSlash",
                               {"file://{dir}/app/./"},
                               "file://{dir}/app/a.png",
                               Type::ResourceTypeImage,
                               true}),
    [](const auto& info) { return info.param.label; });

// These cases vary the type. The local ones load the very file that was opened, so the folder
// check is met and only the type can refuse them. An unknown type is refused, so a new type has to
// be allowed by name before it can load local files. The last two use the fetch type that is
// refused for local files and still pass, the data address even with nothing opened, because the
// scheme is looked at before the type and the folders can refuse.
INSTANTIATE_TEST_SUITE_P(
    Types,
    LocalFileRuleTest,
    ::testing::Values(
        LoadCase{"SubFrame", {kApp}, kApp, Type::ResourceTypeSubFrame, true},
        LoadCase{"Stylesheet",
                 {kApp},
                 kApp,
                 Type::ResourceTypeStylesheet,
                 true},
        LoadCase{"Script", {kApp}, kApp, Type::ResourceTypeScript, true},
        LoadCase{"Font", {kApp}, kApp, Type::ResourceTypeFontResource, true},
        LoadCase{"Object", {kApp}, kApp, Type::ResourceTypeObject, true},
        LoadCase{"Media", {kApp}, kApp, Type::ResourceTypeMedia, true},
        LoadCase{"Favicon", {kApp}, kApp, Type::ResourceTypeFavicon, true},
        // Whatever reads a file into script is refused, in the folder too.
        LoadCase{"Fetch", {kApp}, kApp, Type::ResourceTypeXhr, false},
        LoadCase{"Worker", {kApp}, kApp, Type::ResourceTypeWorker, false},
        LoadCase{"SharedWorker",
                 {kApp},
                 kApp,
                 Type::ResourceTypeSharedWorker,
                 false},
        LoadCase{"ServiceWorker",
                 {kApp},
                 kApp,
                 Type::ResourceTypeServiceWorker,
                 false},
        LoadCase{"Prefetch", {kApp}, kApp, Type::ResourceTypePrefetch, false},
        LoadCase{"Ping", {kApp}, kApp, Type::ResourceTypePing, false},
        LoadCase{"Unknown", {kApp}, kApp, Type::ResourceTypeUnknown, false},
        // Other schemes are not the rule's.
        LoadCase{"WebFetch",
                 {kApp},
                 "http://127.0.0.1:8000/data.json",
                 Type::ResourceTypeXhr,
                 true},
        LoadCase{"DataAddress",
                 {},
                 "data:text/plain,x",
                 Type::ResourceTypeXhr,
                 true}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace ravelune_test
