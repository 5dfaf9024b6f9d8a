// The Qt front end's precompiled header: the runtime's and the Qt classes most of its files use.
#pragma once

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "cmake/pch/runtime.h"
