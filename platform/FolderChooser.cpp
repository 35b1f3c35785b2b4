#include "platform/detail/FolderChooser.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

QString Filled(const char* text, const QString& first, const QString& second = {}) {
    return QString::fromUtf8(text).replace("{0}", first).replace("{1}", second);
}

QPushButton* AcceptButton(const QFileDialog& dialog) {
    for (auto* box : dialog.findChildren<QDialogButtonBox*>())
        for (auto* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

FolderChooser::FolderChooser(const std::string& title, const std::string& startFolder)
    : QFileDialog(nullptr, QString::fromStdString(title), QString::fromStdString(startFolder)) {
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    // The program's own chooser: the desktop's native one would grey its button again.
    setOption(QFileDialog::DontUseNativeDialog);
    if (auto* button = AcceptButton(*this))
        button->installEventFilter(this);
}

std::string FolderChooser::CreationFailure(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "this account may not write in the folder it would go in";
    if (error == std::errc::read_only_file_system)
        return "the disk it would go on is read-only";
    if (error == std::errc::no_space_on_device)
        return "the disk is full";
    if (error == std::errc::not_a_directory || error == std::errc::file_exists)
        return "a file of that name is in the way";
    return error.message();
}

QString FolderChooser::Typed() const {
    const auto* field = findChild<QLineEdit*>("fileNameEdit");
    if (!field || field->text().trimmed().isEmpty())
        return {};
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

bool FolderChooser::TypedFolderToMake() const {
    const QString typed = Typed();
    return !typed.isEmpty() && !QFileInfo::exists(typed);
}

bool FolderChooser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !mKeepingEnabled) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && !button->isEnabled() && TypedFolderToMake()) {
            mKeepingEnabled = true;
            button->setEnabled(true);
            mKeepingEnabled = false;
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

void FolderChooser::accept() {
    if (TypedFolderToMake() && !OfferToMake(Typed()))
        return;
    QFileDialog::accept();
}

bool FolderChooser::OfferToMake(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    QMessageBox question(this);
    question.setWindowTitle(windowTitle());
    question.setTextFormat(Qt::PlainText);
    question.setText(Filled(kCreateQuestion, shown));
    question.setInformativeText(QString::fromUtf8(kCreateExplanation));
    auto* create = question.addButton(QString::fromUtf8(kCreateButton), QMessageBox::AcceptRole);
    auto* cancel = question.addButton(QString::fromUtf8(kCancelButton), QMessageBox::RejectRole);
    question.setDefaultButton(create);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() != create)
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder.toStdString(), error);
    if (!error && QFileInfo(folder).isDir())
        return true;
    if (!error)
        error = std::make_error_code(std::errc::not_a_directory);
    QMessageBox refusal(this);
    refusal.setWindowTitle(windowTitle());
    refusal.setTextFormat(Qt::PlainText);
    refusal.setText(Filled(kCannotCreate, shown, QString::fromStdString(CreationFailure(error))));
    refusal.exec();
    return false;
}

} // namespace platform
