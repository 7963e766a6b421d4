#pragma once

#include "shop/lists/typeahead.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace zelvor {

struct AppContext;
class Grid;
class TextBox;

// How one suggestion list of a screen is set up.
struct SuggestionSetup {
    TextBox* searchBox = nullptr;
    Grid* list = nullptr;
    // What is shown and hidden: the list's container when it has one, else the list itself.
    QWidget* shownPart = nullptr;
    // The typing step's rows, for a short list read whole.
    NameRows rows = {};
    // In place of rows, for lists that can hold tens of thousands of rows: the query fetched a
    // page at a time as the list is scrolled (Grid::bindPaged).
    TypeAhead pages = {};
    // The column a pick must be in; -1 accepts any column.
    int pickColumn = 0;
    // False when the screen handles clicks and Enter in the list itself (it may still call pick()).
    bool handlesPicks = true;
    // Leaving the search box while the list is shown moves the focus into the list.
    bool focusListOnLeave = false;
    // A click in the search box shows the list with its last rows.
    bool showOnClick = true;
    // Esc released in a non-empty search box hides the list after the search.
    bool escapeHides = true;
    QString wrongPickMessage = QStringLiteral("Wrong Selection");
    // After a valid pick has copied the cell into the search box and hidden the list.
    std::function<void(int row)> onPicked = {};
};

// The setup of a list read a page at a time as a name is typed (the shop's party and product lists).
SuggestionSetup typeAheadList(const TypeAhead& source, TextBox* searchBox, Grid* list);
// The party list (partyNames), as every screen with a party field has it.
SuggestionSetup partyNameList(TextBox* searchBox, Grid* list);

// A search box with the list that drops down under it and lists the rows whose name begins
// with what has been typed. One piece for every such list of the program.
class SuggestionList : public QObject {
    Q_OBJECT
public:
    SuggestionList(AppContext& context, SuggestionSetup setup, QObject* parent = nullptr);

    bool isShown() const;
    void show();
    void hide();
    // The typing step, run on every key release in the search box.
    void search(int releasedKey);
    // Whether the list's current cell can be picked; shows the wrong-pick message when not.
    bool checkPick() const;
    // A pick of the current cell: checks it, copies it into the search box, hides the list and follows up.
    bool pick();

private:
    void connectSearchBox();
    void connectPicks();

    AppContext& m_context;
    SuggestionSetup m_setup;
};

} // namespace zelvor
