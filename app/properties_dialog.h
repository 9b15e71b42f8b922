#pragma once
// A small dialog for the title of an item, and for a link its URL too. OK is
// offered only while the title is one a bookmark file can hold, or the one the
// dialog opened with, and the URL is not empty and holds no line break: a line
// break would split the bookmark file's line.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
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

    QString m_openedTitle;
    QLineEdit* m_title;
    QLineEdit* m_url = nullptr;
    QLabel* m_why;
    QDialogButtonBox* m_buttons;
};

// Why text cannot be a title, as the user is told; empty when it can. A line
// break would split the bookmark file's line, and the file's reader ends a title
// at its first '<'.
QString titleRefusal(const QString& text);
