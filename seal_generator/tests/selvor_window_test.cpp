// The seal run as a user meets it: the real window, Qt's real save dialog and error box,
// answered from a timer the way a person would answer them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <regex>

#include "UPrincipal.h"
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

TEST_F(SelvorWindow, UnwritableSealPathShowsTheErrorBoxThenTheWindow) {
    Request("01616263");
    const std::string target = File("no-such-folder/seal.bin");
    User user({.typedName = target});
    TFrmPrincipal window;
    EXPECT_FALSE(window.EndRequested());
    EXPECT_EQ(user.boxTexts, std::vector<std::string>{"Cannot create file \"" + target +
                                                      "\". No such file or directory."});
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName("Selvor");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
