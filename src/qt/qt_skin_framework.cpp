/*
 * LoadSkin reads the file up to kMostLookFileBytes, decodes it strictly as UTF-8 and checks that
 * Qt parses it before storing it, so a failed load keeps the earlier sheet. ApplyToWindow needs a
 * loaded sheet.
 */
#include "qt/qt_skin_framework.h"

#include <QStringDecoder>
#include <QWidget>

#include "common/runtime_error.h"
#include "common/utf8.h"
#include "posix/whole_file.h"
#include "qt/style_sheet_check.h"

namespace tindrel {

namespace {

QString ReadUtf8Text(const std::filesystem::path& skinFile) {
  const std::string bytes = ReadRegularFile(skinFile, kMostLookFileBytes, "skin file");
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder(QByteArray::fromStdString(bytes));
  if (decoder.hasError())
    throw RuntimeError("The skin file " + Utf8FromPath(skinFile) + " is not UTF-8 text");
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
  // Going through uint32_t undoes WindowHandle's cast without sign extension: -1 becomes
  // 0xFFFFFFFF, not a 64-bit all-ones id.
  QWidget* window = QWidget::find(static_cast<WId>(static_cast<uint32_t>(windowHandle)));
  if (window == nullptr)
    throw RuntimeError("No window has the handle " + std::to_string(windowHandle));
  window->setStyleSheet(*sheet_);
}

}  // namespace tindrel
