#pragma once
// The About box: the application icon, the version line, a short notice and OK.

#include <QDialog>

class CAboutDialog final : public QDialog {
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};
