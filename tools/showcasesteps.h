#pragma once

#include <QString>
#include <QStringList>

namespace zelvor {
class MainWindow;
}

// Works a screen the way a user does, step by step, for screenshots of its states:
//   Form11            show a screen (it becomes the one the next steps work on)
//   type:Text20=GAN   put the focus in a control and type the text
//   key:Text9=Enter   press a key in a control (Enter, Tab, Esc, Down, Up, Backspace, Ctrl+P)
//   click:cmdadd      click a control with the mouse
//   pick:MSHFlexGrid2=LED BULB 9 W   click the first cell of a grid holding that text
//   cell:MSHFlexGrid1=2,0            click a grid cell (row 1 is the first data row)
//   focus:Text5       put the focus in a control
//   date:DTPicker1=-6 set a date picker to today plus that many days
//   mark:/tmp/a-done  write that file, to tell another copy of the program this one got here
//   wait:/tmp/b-done  wait until that file is there (a minute at most)
// Returns what went wrong, empty when every step ran.
QString runShowcaseSteps(zelvor::MainWindow& window, const QStringList& steps);

// Moves the active screen's window to the top left corner of the main window, clear of the others.
void placeActiveScreenTopLeft(zelvor::MainWindow& window);

// How far from the top left corner the menu bar, the active screen's window and any window open
// over them reach, as "width height".
QString shownArea(const zelvor::MainWindow& window);
