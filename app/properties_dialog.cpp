#include "properties_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

bool isOneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

PropertiesDialog::PropertiesDialog(QWidget* parent, const QString& caption, Fields fields, const QString& title,
                                   const QString& url)
    : QDialog(parent), m_title(new QLineEdit(title, this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(caption);
    auto* form = new QFormLayout(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setMinimumWidth(360);
    m_title->selectAll();
    form->addRow(QStringLiteral("&Title:"), m_title);
    connect(m_title, &QLineEdit::textChanged, this, &PropertiesDialog::validate);
    if (fields == Fields::TitleAndUrl) {
        m_url = new QLineEdit(url, this);
        m_url->setObjectName(QStringLiteral("url"));
        form->addRow(QStringLiteral("&URL:"), m_url);
        connect(m_url, &QLineEdit::textChanged, this, &PropertiesDialog::validate);
    }
    form->addRow(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    validate();
}

QString PropertiesDialog::title() const
{
    return m_title->text();
}

QString PropertiesDialog::url() const
{
    return m_url ? m_url->text() : QString();
}

void PropertiesDialog::validate()
{
    const bool urlGood = !m_url || (!m_url->text().trimmed().isEmpty() && isOneLine(m_url->text()));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(isOneLine(m_title->text()) && urlGood);
}
