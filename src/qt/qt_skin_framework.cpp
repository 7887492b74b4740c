#include "qt/qt_skin_framework.h"

#include <sys/stat.h>

#include <QStringDecoder>
#include <QWidget>
#include <system_error>

#include "common/runtime_error.h"
#include "common/utf8.h"
#include "posix/whole_file.h"
#include "qt/style_sheet_check.h"

namespace tindrel {

namespace {

// Far more than any style sheet; a huge file is refused rather than read.
constexpr size_t kMostSkinBytes = 4 << 20;

// Read only from a regular file, without waiting for a FIFO's writer.
QString ReadUtf8Text(const std::filesystem::path& skinFile) {
  const std::string name = Utf8FromPath(skinFile);
  std::string bytes;
  try {
    struct stat status {};
    bytes = ReadWholeFile(skinFile, status, kMostSkinBytes);
  } catch (const FileRefused& refused) {
    throw RuntimeError(std::string("Cannot read the skin file: ") + refused.what());
  } catch (const std::system_error& failure) {
    throw RuntimeError("Cannot read the skin file " + name + ": " + failure.code().message());
  }
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder(QByteArray::fromStdString(bytes));
  if (decoder.hasError()) throw RuntimeError("The skin file " + name + " is not UTF-8 text");
  return text;
}

}  // namespace

void QtSkinFramework::LoadSkin(const std::filesystem::path& skinFile) {
  const QString sheet = ReadUtf8Text(skinFile);
  if (!IsValidStyleSheet(sheet))
    throw RuntimeError("The skin file " + Utf8FromPath(skinFile) + " is not a valid style sheet");
  sheet_ = sheet;
}

void QtSkinFramework::ApplyToWindow(int32_t windowHandle) {
  if (!sheet_) throw RuntimeError("No skin is loaded");
  QWidget* window = QWidget::find(static_cast<WId>(static_cast<uint32_t>(windowHandle)));
  if (window == nullptr)
    throw RuntimeError("No window has the handle " + std::to_string(windowHandle));
  window->setStyleSheet(*sheet_);
}

}  // namespace tindrel
