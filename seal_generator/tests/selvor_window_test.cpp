// The seal run as a user meets it: the real window, Qt's real save dialog and error box,
// answered from a timer the way a person would answer them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>

#include "UPrincipal.h"
#include "child_process.h"
#include "output_name.h"
#include "seal.h"
#include "temp_folder.h"

namespace {

// What the user does with the save dialog: nothing typed keeps the proposed name.
struct DialogAnswer {
    bool cancel = false;
    std::string typedName;  // replaces the name field when not empty
};

// Answers every modal dialog or box that opens, and remembers what it saw.
class User {
  public:
    explicit User(DialogAnswer answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(10);
    }

    int dialogsSeen = 0;
    std::string proposedName;
    std::vector<std::string> boxTexts;

  private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++dialogsSeen;
            auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
            proposedName = nameField->text().toStdString();
            if (!answer_.typedName.empty())
                nameField->setText(QString::fromStdString(answer_.typedName));
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            buttons->button(answer_.cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Save)
                ->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxTexts.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    }

    DialogAnswer answer_;
    QTimer timer_;
};

// Runs each test in a fresh folder, as Selvor runs in the technician's current folder.
class SelvorWindow : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    void Request(const std::string& bytes) { WriteBytes(folder_ / seal::kRequestFileName, bytes); }
    std::string File(const std::string& name) const { return folder_ / name; }
    std::vector<std::string> SealFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_.path())) {
            const std::string name = e.path().filename().string();
            if (name != seal::kRequestFileName && name != seal::kScratchFileName)
                names.push_back(name);
        }
        return names;
    }

    TempFolder folder_;

  private:
    std::filesystem::path previous_;
};

const std::string kAbcSealed = "abc" + seal::Sha256Digest("abc");

TEST_F(SelvorWindow, KeepingTheProposedNameSavesAndEnds) {
    const std::pair<const char*, const char*> kinds[] = {{"01", "E"}, {"02", "F"}};
    for (const auto& [kind, letter] : kinds) {
        for (const auto& e : std::filesystem::directory_iterator(folder_.path())) remove(e.path());
        Request(std::string(kind) + "616263\r\n");
        User user({});
        TFrmPrincipal window;

        EXPECT_TRUE(window.EndRequested());
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(std::regex_match(
            user.proposedName,
            std::regex(std::string("DataHora \\d\\d-\\d\\d-\\d{4} \\d\\dh\\d\\d_") + letter +
                       "_0000\\.bin")))
            << user.proposedName;
        EXPECT_EQ(ReadBytes(File(user.proposedName)), kAbcSealed + "\r\n");
        EXPECT_EQ(ReadBytes(File(seal::kScratchFileName)), kAbcSealed);
    }
}

TEST_F(SelvorWindow, TypedNameIsSavedWithoutAnExtension) {
    Request("01616263");
    User user({.typedName = "teste"});
    TFrmPrincipal window;
    EXPECT_EQ(SealFiles(), std::vector<std::string>{"teste"});
    EXPECT_EQ(ReadBytes(File("teste")), kAbcSealed + "\r\n");
}

TEST_F(SelvorWindow, ExistingFileIsReplacedWithoutAQuestion) {
    Request("01616263");
    WriteBytes(File("old.BIN"), "older seal");
    User user({.typedName = File("old.BIN")});
    TFrmPrincipal window;
    EXPECT_EQ(user.boxTexts, std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(File("old.BIN")), kAbcSealed + "\r\n");
}

// A folder name that is no UTF-8 text, as an old archive may hold: the dialog still opens in it,
// not in the folder it last showed, and the seal file lands beside the request.
TEST_F(SelvorWindow, ACurrentFolderOfAnyBytesIsWhereTheSealGoes) {
    const std::string before = File("antes");
    const std::string inside = File("Rel\xF3gios");  // Latin-1, not UTF-8
    for (const std::string& folder : {before, inside}) {
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        WriteBytes(folder + "/" + seal::kRequestFileName, "01616263");
        std::filesystem::current_path(folder);
        User user({});
        TFrmPrincipal window;
        EXPECT_EQ(user.boxTexts, std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(folder + "/" + user.proposedName), kAbcSealed + "\r\n") << folder;
    }
}

TEST_F(SelvorWindow, CancelSavesNothingButTheScratchFile) {
    Request("01616263");
    User user({.cancel = true, .typedName = {}});
    TFrmPrincipal window;
    EXPECT_TRUE(window.EndRequested());
    EXPECT_EQ(SealFiles(), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(File(seal::kScratchFileName)), kAbcSealed);
}

TEST_F(SelvorWindow, NoRequestFileSealsTheEmptyPayload) {
    User user({.typedName = "vazio.bin"});
    TFrmPrincipal window;
    EXPECT_EQ(user.proposedName, "");
    EXPECT_EQ(user.boxTexts, std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(File("vazio.bin")), seal::Sha256Digest("") + "\r\n");
}

TEST_F(SelvorWindow, BadPayloadLeavesTheEmptyWindowAndWritesNothing) {
    for (const std::string& payload : {std::string("01AB CD"), "01" + std::string(2 * 5002, 'A')}) {
        Request(payload);
        User user({});
        TFrmPrincipal window;
        EXPECT_FALSE(window.EndRequested());
        EXPECT_EQ(user.dialogsSeen, 0);
        EXPECT_EQ(user.boxTexts, std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(File(seal::kScratchFileName)));
        EXPECT_EQ(window.windowTitle().toStdString(), "Selvor");
        EXPECT_EQ(window.size(), QSize(469, 86));
    }
}

// The clock at a given moment, to foresee the names proposed this minute and the next.
class ClockAt final : public seal::Clock {
  public:
    explicit ClockAt(std::time_t time) : time_(time) {}
    seal::LocalDateTime Now() override {
        std::tm local{};
        ::localtime_r(&time_, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
    }

  private:
    std::time_t time_;
};

TEST_F(SelvorWindow, UnwritableSealPathsShowTheErrorBoxThenTheWindow) {
    // Another user's links under the names proposed now and a minute later, run as root.
    const auto plantLinksUnderTheProposedNames = [this] {
        WriteBytes(File("root-program"), "root program");
        ::chmod(File("root-program").c_str(), 04755);
        // Run as an ordinary user the folder stays the user's own: the links are refused all the
        // same.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder_.path().c_str(), kNobody, kNobody), 0);
        }
        ::chmod(folder_.path().c_str(), 0755);
        for (const std::time_t t : {std::time(nullptr), std::time(nullptr) + 60}) {
            ClockAt clock(t);
            PlantLink(File("root-program"), File(seal::ProposedName("01", clock)));
        }
    };
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string typedName;  // empty: the proposed name is kept
        std::string reason;
    } cases[] = {
        {"MissingFolder", nullptr, "no-such-folder/seal.bin", "No such file or directory"},
        {"FifoWithoutAReader", [this] { ::mkfifo(File("seal.fifo").c_str(), 0666); }, "seal.fifo",
         "No such device or address"},
        {"LinkUnderTheProposedName", plantLinksUnderTheProposedNames, "",
         "Too many levels of symbolic links"},
    };
    Request("01616263");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange) c.arrange();
        User user({.typedName = c.typedName.empty() ? "" : File(c.typedName)});
        TFrmPrincipal window;
        EXPECT_FALSE(window.EndRequested());
        const std::string target = File(c.typedName.empty() ? user.proposedName : c.typedName);
        EXPECT_EQ(user.boxTexts, std::vector<std::string>{"Cannot create file \"" + target +
                                                          "\". " + c.reason + "."});
    }
    EXPECT_EQ(ReadBytes(File("root-program")), "root program");
    struct stat st {};
    ASSERT_EQ(::stat(File("root-program").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 04755u);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName("Selvor");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
