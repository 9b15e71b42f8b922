#pragma once
// A small dialog for the title of an item, and for a link its URL too. OK is
// offered only while the title holds no line break and the URL is not empty
// and holds none either: a line break would split the bookmark file's line.

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

class PropertiesDialog final : public QDialog {
public:
    enum class Fields { Title, TitleAndUrl };

    PropertiesDialog(QWidget* parent, const QString& caption, Fields fields, const QString& title,
                     const QString& url = {});

    QString title() const;
    QString url() const;

private:
    void validate();

    QLineEdit* m_title;
    QLineEdit* m_url = nullptr;
    QDialogButtonBox* m_buttons;
};

// Whether text may be a title or a URL as far as lines go: no CR, no LF.
bool isOneLine(const QString& text);
