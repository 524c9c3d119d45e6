#pragma once
// Precompiled header of the Qt targets.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
