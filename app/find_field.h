#pragma once
// The field on the toolbar where a text to find is typed. Escape empties it.

#include <QLineEdit>

class FindField final : public QLineEdit {
public:
    explicit FindField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
