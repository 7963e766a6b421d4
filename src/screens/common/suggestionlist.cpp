/*
 * Fills a list from what is typed in a search box and copies the picked cell back into the box.
 * Key releases run search, which binds the matching rows and shows the list; a click or Enter in
 * the list runs pick, which checks the cell, hides the list and calls onPicked.
 */
#include "screens/common/suggestionlist.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"

namespace zelvor {

SuggestionSetup typeAheadList(const TypeAhead& source, TextBox* searchBox, Grid* list)
{
    SuggestionSetup setup;
    setup.searchBox = searchBox;
    setup.list = list;
    setup.pages = source;
    return setup;
}

SuggestionSetup partyNameList(TextBox* searchBox, Grid* list)
{
    return typeAheadList(partyNames(), searchBox, list);
}

SuggestionList::SuggestionList(AppContext& context, SuggestionSetup setup, QObject* parent)
    : QObject(parent), m_context(context), m_setup(std::move(setup))
{
    Q_ASSERT(m_setup.searchBox && m_setup.list);
    if (!m_setup.shownPart)
        m_setup.shownPart = m_setup.list;
    connect(m_setup.list, &Grid::readFailed, this, [this](const QString& text) { m_context.messages.show(text); });
    connectSearchBox();
    if (m_setup.handlesPicks)
        connectPicks();
}

void SuggestionList::connectSearchBox()
{
    connect(m_setup.searchBox, &TextBox::keyReleased, this, &SuggestionList::search);
    if (m_setup.showOnClick)
        connect(m_setup.searchBox, &TextBox::clicked, this, &SuggestionList::show);
    if (m_setup.focusListOnLeave) {
        connect(m_setup.searchBox, &TextBox::focusLost, this, [this] {
            if (isShown())
                m_setup.list->setFocus(Qt::OtherFocusReason);
        });
    }
}

void SuggestionList::connectPicks()
{
    connect(m_setup.list, &Grid::clicked, this, &SuggestionList::pick);
    connect(m_setup.list, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            pick();
    });
}

bool SuggestionList::isShown() const
{
    // isHidden asks whether the part itself was hidden, so the answer doesn't depend on its screen
    // being visible.
    return !m_setup.shownPart->isHidden();
}

void SuggestionList::show()
{
    m_setup.shownPart->show();
    m_setup.shownPart->raise();
}

void SuggestionList::hide()
{
    m_setup.shownPart->hide();
}

void SuggestionList::search(int releasedKey)
{
    const QString typed = m_setup.searchBox->text();
    // An emptied box runs no query and leaves the list's rows and visibility as they were.
    if (typed.isEmpty())
        return;
    const bool found = guarded(m_context.messages, [&] {
        if (m_setup.pages) {
            m_setup.list->bindPaged(m_context.store, m_setup.pages(m_context.store, typed));
            // Leaves only the lambda, so guarded still returns true and the list is shown.
            return;
        }
        m_setup.list->setRows(m_setup.rows(m_context.store, typed));
    });
    if (!found)
        return;
    show();
    // Esc hides the list only after the search, so a later click in the box can show rows that
    // match the text.
    if (releasedKey == Qt::Key_Escape && m_setup.escapeHides)
        hide();
}

bool SuggestionList::checkPick() const
{
    const Grid* list = m_setup.list;
    const bool inColumn = m_setup.pickColumn < 0 || list->col() == m_setup.pickColumn;
    // Row 0 means there is no data row to be on, so an empty list is refused like a wrong column.
    if (list->row() < 1 || !inColumn) {
        m_context.messages.show(m_setup.wrongPickMessage);
        return false;
    }
    return true;
}

bool SuggestionList::pick()
{
    if (!checkPick())
        return false;
    // Read before the box and list change, so onPicked gets the row that was picked. Setting the
    // text starts no search, as that hangs on key releases.
    const int row = m_setup.list->row();
    m_setup.searchBox->setText(m_setup.list->currentText());
    hide();
    if (m_setup.onPicked)
        m_setup.onPicked(row);
    return true;
}

} // namespace zelvor
