/*
 * Validates titles and URLs for the properties dialog. titleRefusal gives the reason a title is
 * refused. Every change to either field runs validate, which shows that reason under the fields
 * and enables OK only when the title and URL are both acceptable. The dialog also checks itself
 * once when it is built.
 */
#include "properties_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool isOneLine(const QString& text)
{
    // Both characters are tested, so a lone carriage return counts as a line break too.
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

} // namespace

QString titleRefusal(const QString& text)
{
    if (!isOneLine(text))
        return QStringLiteral("A title cannot hold a line break.");
    if (text.contains(QLatin1Char('<')))
        return QStringLiteral("A title cannot hold \"<\".");
    return {};
}

PropertiesDialog::PropertiesDialog(QWidget* parent, const QString& caption, Fields fields, const QString& title,
                                   const QString& url)
    : QDialog(parent), m_openedTitle(title), m_title(new QLineEdit(title, this)), m_why(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(caption);
    auto* form = new QFormLayout(this);
    m_title->setObjectName(QStringLiteral("title"));
    // The minimum width fixes only the field's narrowest size; the form can still grow.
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
    m_why->setObjectName(QStringLiteral("why"));
    form->addRow(m_why);
    form->addRow(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Validating at construction sets OK correctly before any typing, for example disabling it
    // when a link opens with an empty URL.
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

// A title the dialog opened with stays allowed: it came from the collection, and
// a link's URL can be changed without touching it.
void PropertiesDialog::validate()
{
    // An unchanged title is never refused, even if it holds '<', so the user can edit only the URL
    // of such a link.
    const QString why = m_title->text() == m_openedTitle ? QString() : titleRefusal(m_title->text());
    // In a title-only dialog m_url is null and the URL counts as good. A URL of only spaces counts
    // as empty.
    const bool urlGood = !m_url || (!m_url->text().trimmed().isEmpty() && isOneLine(m_url->text()));
    m_why->setText(why);
    m_why->setHidden(why.isEmpty());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(why.isEmpty() && urlGood);
}
