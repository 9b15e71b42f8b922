#pragma once
// The field on the toolbar where a text to find is typed. Escape empties it,
// before it stops a check of links.

#include <QLineEdit>

class FindField final : public QLineEdit {
public:
    explicit FindField(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
