// The program's pictures, all drawn by the program itself: the dark marble
// square of the title and information screens, the chart of SI prefixes and
// the icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QRect>

#include "ui/marble.h"

class QPainter;

namespace ui {

// The marble square, kMarbleWidth by kMarbleHeight logical pixels, rendered
// at the given device pixel ratio so that it stays crisp when the screen is
// scaled.
QImage MarbleImage(qreal device_pixel_ratio);

// The SI prefix chart drawn into `area` (black text on white).
void DrawPrefixChart(QPainter& painter, const QRect& area);
// The chart's rows as a screen reader reads them, one a line: "10^-3 milli m".
QString PrefixChartText();

// The program's icon, drawn at any size.
void DrawIcon(QPainter& painter, const QRect& area);
QIcon ProgramIcon();

}  // namespace ui
