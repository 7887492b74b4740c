#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "ports/message_boxes.h"

namespace tindrel {

// Modal Qt message boxes over the owner window.
class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}

  void Show(std::string_view text, std::optional<std::string> caption, uint32_t style) override;
  void SetApplicationTitle(std::string_view title) override { applicationTitle_ = title; }

 private:
  QPointer<QWidget> owner_;
  std::string applicationTitle_ = QCoreApplication::applicationName().toStdString();
};

// The box's text with its CR LF and lone CR line breaks as Qt line breaks.
QString BoxText(std::string_view text);

}  // namespace tindrel
