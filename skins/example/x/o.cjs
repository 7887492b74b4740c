/* Tindrel example skin "Mist": a calm light theme. Only colours, borders
   and corners change; the window keeps its designed sizes and fonts. */

QWidget#Form1, QGroupBox, QCheckBox {
  background-color: #eef2f6;
  color: #22313f;
}

QGroupBox {
  border: 1px solid #b9c6d3;
  border-radius: 5px;
  margin-top: 7px;
}

QGroupBox::title {
  subcontrol-origin: margin;
  subcontrol-position: top left;
  left: 8px;
  padding: 0 4px;
  color: #3b6790;
}

QPushButton {
  color: #1f3b57;
  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
                                    stop: 0 #fbfcfe, stop: 1 #dfe7ef);
  border: 1px solid #9fb2c5;
  border-radius: 5px;
}

QPushButton:hover {
  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
                                    stop: 0 #ffffff, stop: 1 #d3e3f3);
  border-color: #5d8fbd;
}

QPushButton:pressed {
  background-color: #c6d9ec;
}

QPushButton:focus {
  border-color: #3b6790;
}

QLineEdit {
  color: #22313f;
  background-color: #ffffff;
  border: 1px solid #b9c6d3;
  border-radius: 3px;
  padding: 0 4px;
  selection-background-color: #5d8fbd;
  selection-color: #ffffff;
}

QLineEdit:focus {
  border-color: #5d8fbd;
}
