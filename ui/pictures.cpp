#include "ui/pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>
#include <cmath>
#include <span>

#include "shell/screens.h"

namespace ui {

QImage MarbleImage(qreal device_pixel_ratio) {
  // The grey levels made at build time for this ratio, else computed here,
  // in logical coordinates sampled at device pixels; a faint green cast.
  const MarbleSize size = MarbleSizeAt(device_pixel_ratio);
  const unsigned char* built = nullptr;
  for (const MarbleGreys& m : BuiltMarbles()) {
    if (m.size.ratio == size.ratio && m.size.width == size.width && m.size.height == size.height) {
      built = m.grey;
    }
  }
  QImage image(size.width, size.height, QImage::Format_RGB32);
  for (int py = 0; py < size.height; ++py) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
    for (int px = 0; px < size.width; ++px) {
      const int g = built != nullptr ? built[py * size.width + px]
                                     : MarbleGrey(px / size.ratio, py / size.ratio);
      line[px] = qRgb(g * 92 / 100, g, g * 96 / 100);
    }
  }
  image.setDevicePixelRatio(size.ratio);
  return image;
}

void DrawPrefixChart(QPainter& painter, const QRect& area) {
  painter.fillRect(area, Qt::white);
  painter.setPen(Qt::black);

  QFont title_font(QStringLiteral("Times New Roman"));
  title_font.setPointSizeF(10);
  title_font.setBold(true);
  painter.setFont(title_font);
  const QRect title_rect(area.left() + 4, area.top() + 2, area.width() - 8, 40);
  QRect used;
  painter.drawText(title_rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromUtf8(shell::kPrefixChartTitle.data(),
                                     static_cast<qsizetype>(shell::kPrefixChartTitle.size())),
                   &used);

  const auto rows = shell::PrefixChart();
  const int top = used.bottom() + 8;
  const int row_height = (area.bottom() - top) / static_cast<int>(rows.size());
  QFont text_font(QStringLiteral("Times New Roman"));
  text_font.setPointSizeF(9.75);
  QFont exponent_font = text_font;
  exponent_font.setPointSizeF(6.5);
  const QFontMetrics fm(text_font);

  const int col_power = area.left() + area.width() * 14 / 100;
  const int col_prefix = area.left() + area.width() * 48 / 100;
  const int col_symbol = area.left() + area.width() * 80 / 100;
  // A rule under the title.
  painter.drawLine(area.left() + 12, top - 4, area.right() - 12, top - 4);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const shell::Prefix& p = rows[i];
    const int baseline =
        top + static_cast<int>(i) * row_height + (row_height + fm.ascent() - fm.descent()) / 2;
    painter.setFont(text_font);
    painter.drawText(col_power, baseline, QStringLiteral("10"));
    if (p.power != 1) {
      painter.setFont(exponent_font);
      painter.drawText(col_power + fm.horizontalAdvance(QStringLiteral("10")) + 1,
                       baseline - fm.ascent() / 2,
                       QString::number(p.power).replace(QChar(0x2D), QChar(0x2212)));
      painter.setFont(text_font);
    }
    painter.drawText(col_prefix, baseline,
                     QString::fromUtf8(p.name.data(), static_cast<qsizetype>(p.name.size())));
    painter.drawText(col_symbol, baseline,
                     QString::fromUtf8(p.symbol.data(), static_cast<qsizetype>(p.symbol.size())));
  }
}

namespace {

// The icon's teal tile, with rounded corners.
QRectF DrawIconTile(QPainter& painter, const QRect& area) {
  const QRectF r = QRectF(area).adjusted(area.width() * 0.04, area.height() * 0.04,
                                         -area.width() * 0.04, -area.height() * 0.04);
  const qreal radius = r.width() * 0.16;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 128, 128));
  painter.drawRoundedRect(r, radius, radius);
  return r;
}

// The small icon's mark: a ruler without letters, in whole pixels so that it
// stays sharp; a tick is two pixels wide, the edge two pixels high.
struct SmallRuler {
  int size;       // the icon's width and height
  int left;       // the first tick's left pixel
  int ticks;      // ticks, four pixels apart from left to left
  int edge_top;   // the edge's first row; the ticks stand on it
  int long_tick;  // heights: every other tick long, from the first
  int short_tick;
};

constexpr SmallRuler kSmallRulers[] = {
    {.size = 16, .left = 3, .ticks = 3, .edge_top = 10, .long_tick = 7, .short_tick = 4},
    {.size = 24, .left = 3, .ticks = 5, .edge_top = 15, .long_tick = 9, .short_tick = 5},
};

// The letters KX as bold strokes: the packaged icon's polygons, in its frame
// of 256 by 256 pixels (the letters stand between the cap height, 55, and
// the baseline, 131).
constexpr qreal kIconFrame = 256;
constexpr QPointF kStemOfK[] = {{48, 55}, {70, 55}, {70, 131}, {48, 131}};
constexpr QPointF kArmsOfK[] = {{70, 83},   {97, 55},  {124, 55}, {93, 90},
                                {127, 131}, {99, 131}, {79, 104}, {70, 113}};
constexpr QPointF kFallOfX[] = {{132, 55}, {159, 55}, {208, 131}, {181, 131}};
constexpr QPointF kRiseOfX[] = {{181, 55}, {208, 55}, {159, 131}, {132, 131}};
constexpr std::span<const QPointF> kIconLetters[] = {kStemOfK, kArmsOfK, kFallOfX, kRiseOfX};

void DrawSmallRuler(QPainter& painter, const QRect& area, const SmallRuler& ruler) {
  const int x0 = area.left() + ruler.left;
  const int y0 = area.top() + ruler.edge_top;
  const int last = ruler.ticks - 1;
  for (int i = 0; i < ruler.ticks; ++i) {
    const int h = i % 2 == 0 ? ruler.long_tick : ruler.short_tick;
    painter.fillRect(x0 + 4 * i, y0 - h, 2, h, Qt::white);
  }
  painter.fillRect(x0, y0, 4 * last + 2, 2, Qt::white);
}

}  // namespace

QString PrefixChartText() {
  QStringList lines;
  for (const shell::Prefix& p : shell::PrefixChart()) {
    const QString power =
        p.power == 1 ? QStringLiteral("10") : QStringLiteral("10^%1").arg(p.power);
    lines << QStringLiteral("%1 %2 %3")
                 .arg(power,
                      QString::fromUtf8(p.name.data(), static_cast<qsizetype>(p.name.size())),
                      QString::fromUtf8(p.symbol.data(), static_cast<qsizetype>(p.symbol.size())));
  }
  return lines.join(QChar('\n'));
}

void DrawIcon(QPainter& painter, const QRect& area) {
  // A teal tile with a white ruler edge and the letters KX; at the smallest
  // sizes, where letters cannot be read, the ruler alone.
  painter.save();
  for (const SmallRuler& ruler : kSmallRulers) {
    if (area.width() == ruler.size && area.height() == ruler.size) {
      DrawIconTile(painter, area);
      painter.setRenderHint(QPainter::Antialiasing, false);
      DrawSmallRuler(painter, area, ruler);
      painter.restore();
      return;
    }
  }
  const QRectF r = DrawIconTile(painter, area);
  // Ruler ticks along the bottom.
  painter.setBrush(Qt::white);
  const qreal tick_w = std::max<qreal>(1.0, r.width() * 0.035);
  for (int i = 0; i <= 8; ++i) {
    const qreal x = r.left() + r.width() * (0.14 + 0.09 * i);
    const qreal len = r.height() * ((i % 4 == 0) ? 0.20 : (i % 2 == 0 ? 0.14 : 0.09));
    painter.drawRect(QRectF(x - tick_w / 2, r.bottom() - r.height() * 0.08 - len, tick_w, len));
  }
  painter.drawRect(QRectF(r.left() + r.width() * 0.12, r.bottom() - r.height() * 0.10,
                          r.width() * 0.76, std::max<qreal>(1.0, r.height() * 0.03)));
  // The letters, drawn as the packaged icon has them, without a font.
  painter.translate(area.topLeft());
  painter.scale(area.width() / kIconFrame, area.height() / kIconFrame);
  for (const std::span<const QPointF> stroke : kIconLetters) {
    painter.drawPolygon(stroke.data(), static_cast<int>(stroke.size()));
  }
  painter.restore();
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64}) {  // what window lists and title bars show
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawIcon(painter, QRect(0, 0, size, size));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace ui
