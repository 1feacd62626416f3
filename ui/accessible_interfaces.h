#pragma once

namespace zettori::ui {

// Tells Qt how screen readers are to see the program's own kinds of widget, through Qt's bridge
// to the desktop's accessibility (AT-SPI on Linux, UI Automation on Windows): a choice box by its
// name, with its text as its value and its text, where Qt's on Linux gives the text as the name;
// a line as a separator; a plain frame that holds controls as a group of them, not as a border;
// and a window of the program's own made from a plain widget as a window named by its title,
// where Qt presents it as a bare client area. Every other widget, Qt's menus among them, keeps
// Qt's own interface. Installing again changes nothing; each of these widgets installs it when
// it is made, before anything a screen reader may hear of.
void installAccessibleInterfaces();

} // namespace zettori::ui
