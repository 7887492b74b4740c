#pragma once

#include <QPointer>
#include <QWidget>

#include "ports/message_boxes.h"
#include "shell/app_title.h"

namespace tindrel {

// Modal Qt message boxes over the owner window.
class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}

  void Show(std::string_view text, std::optional<std::string> caption, uint32_t style) override;
  void SetApplicationTitle(std::string_view title) override { applicationTitle_ = title; }

 private:
  QPointer<QWidget> owner_;
  // Until start-up sets it, as it is then: boxes shown before carry it too.
  std::string applicationTitle_{kProductTitle};
};

// The box's text as the box holds it: its CR LF and lone CR line breaks as
// Qt line breaks; where it gives a web address, rich text with the address
// a link, its paragraph kept on one line so that the address is never
// broken after "https://".
QString BoxText(std::string_view text);

}  // namespace tindrel
