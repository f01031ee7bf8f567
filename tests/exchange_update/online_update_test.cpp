// The online update end to end over HTTPS on loopback: a throwaway CA and server
// certificate made by openssl, a Python HTTPS server at an ephemeral port on 127.0.0.1
// (started and stopped here), a key pair made by minisign and packages of our builder
// signed by minisign. The engine is judged on what it installs into a temporary root and
// on every hostile or broken answer leaving that root byte for byte as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "../support/command_output.h"
#include "../support/scratch_folder.h"
#include "exchange/update/app_update.h"
#include "exchange/update/install_root.h"
#include "exchange/update/update_list.h"
#include "exchange/update/update_package.h"
#include "foundation/file_buffer.h"
#include "platform/http/curl_http_client.h"
#include "signing_keys.h"
#include "tree_snapshot.h"
#include "update_fixtures.h"

extern char** environ;

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

void RunTool(const std::string& Command) {
  std::string output;
  const auto status = test::CommandOutput(Command + " 2>&1", output);
  if (!status || *status != 0) throw std::runtime_error(Command + " failed: " + output);
}


// The Python server, from its start to its end.
class HttpsServer {
 public:
  HttpsServer(const fs::path& Root, const fs::path& Certificate, const fs::path& Key) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string script = std::string(NAVO_SOURCE_DIR) + "/tests/exchange_update/https_server.py";
    std::vector<std::string> args = {"/usr/bin/python3", script, Root.string(), Certificate.string(), Key.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&FPid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) throw std::runtime_error("python3 cannot be started");
    // Waits for the ready line: the port is known once the server listens.
    std::string line;
    char c;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(pipeFds[0]);
    if (!line.starts_with("READY ")) throw std::runtime_error("the test server did not start: " + line);
    FPort = std::stoi(line.substr(6));
  }
  ~HttpsServer() {
    ::kill(FPid, SIGTERM);
    int status = 0;
    ::waitpid(FPid, &status, 0);
  }
  std::string Base(const std::string& Path) const { return "https://127.0.0.1:" + std::to_string(FPort) + "/" + Path; }

 private:
  pid_t FPid = -1;
  int FPort = 0;
};

constexpr int32_t kRunningBuild = 128;
constexpr int32_t kModule = 1;

class OnlineUpdate : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FFolder = new test::ScratchFolder("navo_online");
    const fs::path tls = FFolder->Path() / "tls";
    fs::create_directories(tls);
    const std::string t = tls.string();
    RunTool("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=NavoTestCA"
        " -keyout " + t + "/ca.key -out " + t + "/ca.pem");
    RunTool("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 -keyout " + t +
        "/server.key -out " + t + "/server.csr");
    WriteFile(tls / "ext.cnf", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    RunTool("openssl x509 -req -days 2 -in " + t + "/server.csr -CA " + t + "/ca.pem -CAkey " + t +
        "/ca.key -CAcreateserial -extfile " + t + "/ext.cnf -out " + t + "/server.pem");
    FKey = new test::SigningKey(*FFolder, "maker");
    FOtherKey = new test::SigningKey(*FFolder, "other");
    MakeServedFiles();
    FServer = new HttpsServer(FFolder->Path() / "www", tls / "server.pem", tls / "server.key");
  }
  static void TearDownTestSuite() {
    delete FServer;
    delete FOtherKey;
    delete FKey;
    delete FFolder;
  }

  static fs::path Www(const std::string& Path = "") { return FFolder->Path() / "www" / Path; }

  // A package of our builder from Files (relative name and bytes), saved in Folder.
  static void MakePackage(const fs::path& Folder, const std::string& Name, int32_t Module, int32_t Build,
                          const std::map<std::string, std::string>& Files, const std::string& Log) {
    const fs::path source = FFolder->Path() / "source" / Folder.filename() / Name;
    std::vector<std::string> names;
    for (const auto& [file, bytes] : Files) {
      WriteFile(source / file, bytes);
      names.push_back((source / file).string());
    }
    TNavoUpdatePackage package;
    if (!package.Build("Package <" + Name + ">", source.string(), Build, Module, false, false, names))
      throw std::runtime_error(package.Refusal());
    package.AddLog({Log});
    fs::create_directories(Folder);
    if (!package.SaveToFile(Folder / Name)) throw std::runtime_error("cannot save " + Name);
  }

  // Writes the list of Infos into Folder and signs everything there with Key.
  static void WriteList(const fs::path& Folder, const std::vector<TNavoPackageInfo>& Infos) {
    TNavoUpdateList list;
    for (const TNavoPackageInfo& info : Infos) list.Add(info);
    if (!list.SaveToFile(Folder / "updates.lst")) throw std::runtime_error("cannot save the list");
  }
  static void SignAll(const fs::path& Folder, const test::SigningKey& Key) {
    for (const auto& entry : fs::directory_iterator(Folder))
      if (entry.path().extension() != ".minisig") Key.Sign(entry.path().string());
  }
  static TNavoPackageInfo InfoOf(const fs::path& Package) {
    TNavoUpdateList list;
    if (!list.AddPackageInfo(Package)) throw std::runtime_error(list.Refusal());
    return list.Package(0);
  }

  static void MakeServedFiles() {
    const fs::path good = Www("good");
    MakePackage(good, "a210.udp", kModule, 210, {{"bin/modeller", "program 210"}, {"lib/a.so", "a"}}, "Faster <b>");
    MakePackage(good, "c210.udp", -1, 210, {{"share/all.txt", "for every module"}, {"share/empty.txt", ""}}, "All");
    MakePackage(good, "b220.udp", kModule, 220, {{"bin/modeller", "program 220"}}, "Newest");
    MakePackage(good, "old100.udp", kModule, 100, {{"bin/modeller", "ancient"}}, "Old");
    MakePackage(good, "other300.udp", 2, 300, {{"bin/modeller", "another module"}}, "Other");
    std::vector<TNavoPackageInfo> infos;
    for (const char* name : {"a210.udp", "c210.udp", "b220.udp", "old100.udp", "other300.udp"})
      infos.push_back(InfoOf(good / name));
    WriteList(good, infos);
    SignAll(good, *FKey);

    // The same list without signatures, signed with another key, and with one byte changed.
    fs::create_directories(Www("unsigned"));
    fs::copy(good / "updates.lst", Www("unsigned/updates.lst"));
    fs::create_directories(Www("otherkey"));
    fs::copy(good / "updates.lst", Www("otherkey/updates.lst"));
    SignAll(Www("otherkey"), *FOtherKey);
    fs::copy(good, Www("flipped"));
    std::fstream flip(Www("flipped/updates.lst"), std::ios::in | std::ios::out | std::ios::binary);
    flip.seekg(20);
    const char c = static_cast<char>(flip.get() ^ 0x01);
    flip.seekp(20);
    flip.put(c);
    flip.close();

    // Packages that break their signed promises, each alone on its list.
    const fs::path oversize = Www("oversize");
    fs::create_directories(oversize);
    fs::copy(good / "b220.udp", oversize / "b220.udp");
    TNavoPackageInfo small = InfoOf(oversize / "b220.udp");
    small.SizeOnDisk -= 1;
    WriteList(oversize, {small});
    SignAll(oversize, *FKey);

    const fs::path inner = Www("innerbuild");
    MakePackage(inner, "b220.udp", kModule, 250, {{"bin/modeller", "program 250"}}, "Liar");
    TNavoPackageInfo claimed = InfoOf(inner / "b220.udp");
    claimed.BuildNo = 220;
    WriteList(inner, {claimed});
    SignAll(inner, *FKey);

    const fs::path huge = Www("huge");
    fs::create_directories(huge);
    fs::copy(good / "b220.udp", huge / "b220.udp");
    std::fstream declared(huge / "b220.udp", std::ios::in | std::ios::out | std::ios::binary);
    declared.seekp(kCompressionMarkerLength);
    const uint8_t twoGiB[4] = {0x00, 0x00, 0x00, 0x80};  // 2^31 bytes declared
    declared.write(reinterpret_cast<const char*>(twoGiB), 4);
    declared.close();
    WriteList(huge, {InfoOf(good / "b220.udp")});
    SignAll(huge, *FKey);

    const fs::path badPath = Www("badpath");
    TNavoFileBuffer buffer;
    test::TPackageHeading heading;
    heading.Module = kModule;
    heading.Build = 220;
    test::WritePackage(buffer, {{"../x", "escape"}}, heading);
    buffer.Compress();
    fs::create_directories(badPath);
    buffer.SaveToFile(badPath / "b220.udp");
    TNavoPackageInfo entry = claimed;
    entry.SizeOnDisk = static_cast<int64_t>(fs::file_size(badPath / "b220.udp"));
    entry.TotalSize = 6;
    WriteList(badPath, {entry});
    SignAll(badPath, *FKey);
  }

  // A root with version 128 current, and an engine pointed at Base over the test CA.
  void SetUp() override {
    FRoot = std::make_unique<test::ScratchFolder>("navo_online_root");
    WriteFile(FRoot->Path() / "versions/128/bin/modeller", "program 128");
    WriteFile(FRoot->Path() / "versions/128/data/keep.txt", "kept");
    fs::create_directory_symlink("versions/128", FRoot->Path() / "current");
    FBefore = test::TreeSnapshot(FRoot->Path());
  }
  std::unique_ptr<TNavoAppUpdate> Engine(const std::string& Base) const {
    auto engine = std::make_unique<TNavoAppUpdate>(MakeCurlHttpClient(), FKey->Key());
    engine->UpdatePageURL = Base;
    engine->UpdateFileURL = "updates.lst";
    engine->CaFile = (FFolder->Path() / "tls/ca.pem").string();
    engine->InstallRoot = FRoot->Path();
    engine->TimeoutSeconds = 2;
    return engine;
  }
  std::string Log(const TNavoAppUpdate& Engine) const {
    std::string text;
    for (const std::string& line : Engine.Log()) text += line + "\n";
    return text;
  }
  bool RootUnchanged() const { return test::TreeSnapshot(FRoot->Path()) == FBefore; }

  static inline test::ScratchFolder* FFolder = nullptr;
  static inline test::SigningKey* FKey = nullptr;
  static inline test::SigningKey* FOtherKey = nullptr;
  static inline HttpsServer* FServer = nullptr;
  std::unique_ptr<test::ScratchFolder> FRoot;
  std::map<std::string, std::string> FBefore;
};


TEST_F(OnlineUpdate, ChoosesOrdersAndInstallsTheFittingPackagesAsOneNewVersion) {
  auto engine = Engine(FServer->Base("good/"));
  ASSERT_TRUE(engine->CheckForUpdates(false, kModule, kRunningBuild, false)) << Log(*engine);
  std::vector<std::string> chosen;
  for (const TNavoPackageInfo& info : engine->InstallPackages()) chosen.push_back(info.PackageName);
  // Build first, then module: the package for every module (-1) goes before this module's.
  EXPECT_EQ(chosen, (std::vector<std::string>{"c210.udp", "a210.udp", "b220.udp"}));
  ASSERT_TRUE(engine->InstallUpdates()) << Log(*engine);
  EXPECT_EQ(engine->ErrorCode(), ecNoError);
  EXPECT_EQ(engine->InstalledBuild(), 220);
  const fs::path root = FRoot->Path();
  EXPECT_EQ(fs::read_symlink(root / "current"), "versions/220");
  EXPECT_EQ(ReadFile(root / "current/bin/modeller"), "program 220");
  EXPECT_EQ(ReadFile(root / "current/lib/a.so"), "a");
  EXPECT_EQ(ReadFile(root / "current/share/all.txt"), "for every module");
  EXPECT_EQ(fs::file_size(root / "current/share/empty.txt"), 0u);
  EXPECT_EQ(ReadFile(root / "current/data/keep.txt"), "kept");
  EXPECT_EQ(ReadFile(root / "versions/128/bin/modeller"), "program 128");  // kept for going back
  // Times come from the package: the builder took them from the source files.
  const auto source = FFolder->Path() / "source/good/b220.udp/bin/modeller";
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(fs::last_write_time(root / "current/bin/modeller") -
                                                             fs::last_write_time(source)).count(), 0);
  EXPECT_TRUE(engine->ApplicationRestartNeeded());
  const std::vector<std::string> expectedLog = {"Package <c210.udp>", "All", "", "",
                                                "Package <a210.udp>", "Faster <b>", "", "",
                                                "Package <b220.udp>", "Newest", "", ""};
  EXPECT_EQ(engine->ChangeLog(), expectedLog);
  // The log view escapes the server's texts.
  std::string html;
  for (const std::string& line : engine->LogHtml()) html += line;
  EXPECT_NE(html.find("Package &lt;b220.udp&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<b220"), std::string::npos);
}

TEST_F(OnlineUpdate, NothingNewerIsChosenAndNothingChanges) {
  auto engine = Engine(FServer->Base("good/"));
  ASSERT_TRUE(engine->CheckForUpdates(true, kModule, 220, false));
  EXPECT_EQ(engine->NumberOfAvailableUpdates(), 0);
  EXPECT_FALSE(engine->InstallUpdates());
  EXPECT_TRUE(RootUnchanged());
}

struct TServerCase {
  const char* What;
  std::string Path;  // the base address below the server; "" for the plain-HTTP case
  bool ListFails;
  TNavoUpdateErrorCode Code;
  const char* LogHas;
};

TEST_F(OnlineUpdate, HostileOrBrokenAnswersAreRefusedAndLeaveTheRootAsItWas) {
  const std::vector<TServerCase> cases = {
      {"unsigned list", "unsigned/", true, ecBadSignature, "Download error"},
      {"another key", "otherkey/", true, ecBadSignature, "another key"},
      {"one flipped byte", "flipped/", true, ecBadSignature, "does not match"},
      {"truncated transfer", "truncated/good/", true, ecNoUpdateList, "Download error"},
      {"endless response", "endless/", true, ecNoUpdateList, "Download error"},
      {"404", "status/404/", true, ecNoUpdateList, "HTTP status 404"},
      {"500", "status/500/", true, ecNoUpdateList, "HTTP status 500"},
      {"redirect to http://", "redirect-http/", true, ecNoUpdateList, "Download error"},
      {"redirect to file://", "redirect-file/", true, ecNoUpdateList, "Download error"},
      {"http:// base address", "", true, ecNoContactWithServer, "https://"},
      {"server slower than the time-out", "slow/good/", true, ecNoUpdateList, "Timeout"},
      {"package trickled past its deadline", "trickle/good/", false, ecInvalidPackage, "Timeout"},
      {"package larger than its size on disk", "oversize/", false, ecInvalidPackage, "Download error"},
      {"declared size of 2 GiB", "huge/", false, ecInvalidPackage, "impossible unpacked size"},
      {"inner build differs from the list", "innerbuild/", false, ecInvalidPackage, "differs from the list"},
      {"path ../x", "badpath/", false, ecInvalidPackage, "outside its folder"},
  };
  for (const TServerCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string base =
        c.Path.empty() ? "http://127.0.0.1:1/good/" : FServer->Base(c.Path);
    auto engine = Engine(base);
    const bool listRead = engine->CheckForUpdates(false, kModule, kRunningBuild, false);
    EXPECT_EQ(listRead, !c.ListFails) << Log(*engine);
    if (listRead) {
      EXPECT_FALSE(engine->InstallUpdates()) << Log(*engine);
    }
    EXPECT_EQ(engine->ErrorCode(), c.Code) << Log(*engine);
    EXPECT_NE(Log(*engine).find(c.LogHas), std::string::npos) << Log(*engine);
    EXPECT_TRUE(RootUnchanged());
  }
}

TEST_F(OnlineUpdate, AbortMidTransferStopsWithTheUsersCode) {
  auto engine = Engine(FServer->Base("good/"));
  ASSERT_TRUE(engine->CheckForUpdates(false, kModule, kRunningBuild, false));
  engine->UpdatePageURL = FServer->Base("drip/good/");  // packages come 100 bytes, then stall
  bool installed = true;
  std::thread worker([&] { installed = engine->InstallUpdates(); });
  while (engine->Progress().Received.load() == 0) std::this_thread::yield();
  engine->SetAbortDownload();
  worker.join();
  EXPECT_FALSE(installed);
  EXPECT_EQ(engine->ErrorCode(), ecInteruptedByUser);
  EXPECT_TRUE(RootUnchanged());
}

TEST_F(OnlineUpdate, CredentialsOfProxiesAndAddressesNeverReachTheLog) {
  ::setenv("https_proxy", "http://user:proxysecret@127.0.0.1:1", 1);
  auto engine = Engine("https://bob:addresssecret@127.0.0.1:1/good/");
  EXPECT_FALSE(engine->CheckForUpdates(false, kModule, kRunningBuild, false));
  ::unsetenv("https_proxy");
  EXPECT_EQ(engine->ErrorCode(), ecNoContactWithServer) << Log(*engine);
  EXPECT_EQ(Log(*engine).find("secret"), std::string::npos) << Log(*engine);
  std::string html;
  for (const std::string& line : engine->LogHtml()) html += line;
  EXPECT_EQ(html.find("secret"), std::string::npos);
}

TEST(UpdateSizeText, UnitsAndTwoDecimalsOver64Bits) {
  EXPECT_EQ(UpdateSizeText(1023), "1023 b");
  EXPECT_EQ(UpdateSizeText(1536), "1.50 Kb");
  EXPECT_EQ(UpdateSizeText(3 * 1048576), "3.00 Mb");
  EXPECT_EQ(UpdateSizeText(int64_t{5} << 30), "5.00 Gb");
  EXPECT_EQ(UpdateSizeText(int64_t{8} << 40), "8192.00 Gb");
}

// Answers every request alike, as a client that refused before any transfer would.
class TRefusingClient final : public THttpClient {
 public:
  explicit TRefusingClient(THttpResponse Answer) : FAnswer(std::move(Answer)) {}
  THttpResponse Get(const THttpRequest&, THttpProgress&) override { return FAnswer; }

 private:
  THttpResponse FAnswer;
};

TEST(UpdateDownloadError, TheLogSaysWhyTheClientRefusedInTheLibrarysWordsOrOurs) {
  struct TCase {
    THttpResult Result;
    std::string Error;
    std::string Logged;
  };
  const TCase cases[] = {
      {hrRefused, "", "Download error: Only HTTPS addresses are used"},
      {hrNoClient, "", "Download error: The HTTP library cannot start"},
      {hrRefused, "SSL peer certificate was not OK", "Download error: SSL peer certificate was not OK"},
  };
  for (const TCase& c : cases) {
    THttpResponse answer;
    answer.Result = c.Result;
    answer.Error = c.Error;
    TNavoAppUpdate engine(std::make_unique<TRefusingClient>(answer), TNavoPublicKey{});
    engine.UpdatePageURL = "https://127.0.0.1:1/";
    engine.UpdateFileURL = "updates.lst";
    EXPECT_FALSE(engine.CheckForUpdates(false, kModule, kRunningBuild, false));
    EXPECT_EQ(engine.ErrorCode(), ecNoContactWithServer) << c.Logged;
    const std::vector<std::string>& log = engine.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), c.Logged), log.end()) << c.Logged;
  }
}

TEST(CurlHttpClient, AnAddressOtherThanHttpsIsRefusedBeforeTheLibraryIsAsked) {
  THttpProgress progress;
  THttpRequest request;
  request.Url = "http://127.0.0.1:1/updates.lst";
  request.MaxBytes = 100;
  const THttpResponse response = MakeCurlHttpClient()->Get(request, progress);
  EXPECT_EQ(response.Result, hrRefused);
  EXPECT_FALSE(response.Started);
  EXPECT_TRUE(response.Error.empty()) << response.Error;  // the engine says it in the user's language
}

TEST(UpdateErrorText, EveryCodeHasAText) {
  for (int32_t code = ecNoContactWithServer; code <= ecBadSignature; ++code)
    EXPECT_FALSE(UpdateErrorText(static_cast<TNavoUpdateErrorCode>(code)).empty()) << code;
}

}  // namespace
}  // namespace navo
