#pragma once
// Rules that hold for every window of a program, installed once on the application object
// (every program's main and the tests' main install them right after creating it):
//
//  - A button's access key (Alt+letter on a push button, check box or option button) acts as a
//    click by the mouse does: the focus moves to the button first (Qt::ShortcutFocusReason, so
//    the box or cell editor being left raises its LostFocus and runs its leave check), and the
//    button is clicked once the events of that move have run, only when the focus is still on
//    it and it is still shown and enabled: a check that refuses and keeps the focus in its box
//    stops the command.  A hidden or disabled button's key does nothing.  (Qt's own shortcut
//    presses the button without moving the focus, so a command would read a box's old value.)
//    An access key that two buttons of a window share keeps Qt's rule (the focus goes to the
//    next of them, nothing is pressed); menu shortcuts and the menu bar's keys are left as
//    they are.  A button that takes no focus from a click takes none from its key either.
//    One press is one click, as with the mouse: a press while that button's click is still
//    pending (keys that reach a busy program together, or its command's question still open),
//    or while a modal window keeps the mouse from the button's window (a question box shown,
//    not yet made active by the window system), does nothing; the repeats of a held key do
//    not click again.
//
//  - An Alt+letter that no button or menu of the window takes is not typed into the box, grid
//    or drop-down box that has the focus (Qt's boxes type what comes with Alt held, keeping out
//    only Ctrl; a list chooses the entry that starts with the letter): the program beeps, and
//    the value being typed stays as it was.
//
//  - Escape while a list or menu is dropped down (a drop-down box's list, a menu, a context
//    menu) closes only that list or menu: the window's own Escape (its Cancel, a shortcut, a
//    dialog closing) applies when none is open.
//
//  - A window that holds the keyboard and hides (a screen left by its Exit button, a dialog
//    closing) hands it to the window that gets the focus back: that window is activated, so
//    that it holds the keyboard and its focus widget the focus (its menu bar's keys work at
//    once), not only after a click into it.
#include <QApplication>

namespace plat::qt {

void installApplicationRules(QApplication& app);

// The window that a window or dialog the program opens now belongs to (its owner): the active
// window, else the window last active that is still shown, as the window system may not have
// activated a window again yet when a dialog over it has just closed; never `except` (the
// window being opened).  nullptr when no window of the program is shown.
QWidget* ownerOfNewWindow(const QWidget* except = nullptr);

}  // namespace plat::qt
