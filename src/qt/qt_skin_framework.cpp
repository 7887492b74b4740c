#include "qt/qt_skin_framework.h"

#include <QFile>
#include <QStringDecoder>
#include <QWidget>

#include "common/runtime_error.h"
#include "common/utf8.h"
#include "qt/style_sheet_check.h"

namespace tindrel {

namespace {

QString ReadUtf8Text(const std::filesystem::path& skinFile) {
  const std::string name = Utf8FromPath(skinFile);
  QFile file(QFile::decodeName(skinFile.c_str()));
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw RuntimeError("Cannot read the skin file " + name + ": " + file.errorString().toStdString());
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder(bytes);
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
