#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qt/program_icon.h"

namespace {

const QString kFolder = QStringLiteral(TINDREL_ICON_FOLDER);

class IconSize : public ::testing::TestWithParam<int> {
 protected:
  QImage Shipped() const {
    return QImage(QStringLiteral("%1/tindrel-%2.png").arg(kFolder).arg(GetParam()))
        .convertToFormat(QImage::Format_ARGB32);
  }
};

int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return colours.size();
}

// The largest difference of one channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        largest = std::max(largest, std::abs(d));
    }
  return largest;
}

TEST_P(IconSize, DecodesAtItsSizeAndIsNoBlank) {
  const QImage image = Shipped();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(GetParam(), GetParam()));
  // The key, its lights and the padlock in several colours, its rounded
  // corners transparent.
  EXPECT_GE(DistinctColours(image), 6);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(GetParam() / 2, GetParam() / 2)), 255);
}

// The drawing of a size: its own where it has one, else the one drawing.
QString DrawingOf(int size) {
  const QString own = QStringLiteral("%1/tindrel-%2.svg").arg(kFolder).arg(size);
  return QFile::exists(own) ? own : kFolder + QStringLiteral("/tindrel.svg");
}

TEST_P(IconSize, IsTheDrawingRenderedAtThatSize) {
  QTemporaryDir folder;
  const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
  const QString size = QString::number(GetParam());
  ASSERT_EQ(QProcess::execute(QStringLiteral(TINDREL_RSVG_CONVERT),
                              {QStringLiteral("--width"), size, QStringLiteral("--height"), size,
                               DrawingOf(GetParam()), QStringLiteral("--output"), rendered}),
            0);
  const QImage image = QImage(rendered).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), Shipped().size());
  // Another version of the renderer may round an edge differently.
  EXPECT_LE(LargestDifference(image, Shipped()), 24) << "run assets/render_icons.sh";
}

TEST_P(IconSize, IsOneTheWindowGets) {
  int argc = 1;
  char name[] = "icon_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  const QIcon icon = tindrel::ProgramIcon();
  EXPECT_TRUE(icon.availableSizes().contains(QSize(GetParam(), GetParam())));
  // A pixmap keeps its colours premultiplied by their opacity.
  const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
  EXPECT_EQ(icon.pixmap(QSize(GetParam(), GetParam())).toImage().convertToFormat(premultiplied),
            Shipped().convertToFormat(premultiplied));
}

INSTANTIATE_TEST_SUITE_P(EverySize, IconSize, ::testing::Values(TINDREL_ICON_SIZES));

// The sizes a desktop shows in menus, panels and title bars, drawn on their
// pixel grid.
class SmallIconSize : public IconSize {};

TEST_P(SmallIconSize, HasItsOwnDrawingWithItsStraightEdgesOnWholePixels) {
  EXPECT_NE(DrawingOf(GetParam()), kFolder + QStringLiteral("/tindrel.svg"));
  // Across the middle, every pixel is wholly in or wholly out: an edge on
  // half a pixel would leave a column or row half transparent.
  const QImage image = Shipped();
  const int middle = GetParam() / 2;
  for (int i = 0; i < GetParam(); ++i) {
    for (const QPoint pixel : {QPoint(i, middle), QPoint(middle, i)}) {
      const int alpha = qAlpha(image.pixel(pixel));
      EXPECT_TRUE(alpha == 0 || alpha == 255)
          << "alpha " << alpha << " at " << pixel.x() << "," << pixel.y();
    }
  }
}

TEST_P(SmallIconSize, ShowsTheThreeLightsApart) {
  // The row through the lit light's middle: three lights, the face between them.
  const QImage image = Shipped();
  const QColor lit(0x3d, 0xdc, 0x84), unlit(0xa7, 0xb0, 0xbf);
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           30;
  };
  int litRow = -1;
  for (int y = 0; y < image.height() && litRow < 0; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (near(image.pixelColor(x, y), lit)) litRow = y;
  ASSERT_GE(litRow, 0) << "no lit light";
  QString row;
  for (int x = 0; x < image.width(); ++x) {
    const QColor colour = image.pixelColor(x, litRow);
    row += near(colour, lit) || near(colour, unlit) ? QLatin1Char('o') : QLatin1Char('.');
  }
  EXPECT_EQ(row.split(QLatin1Char('.'), Qt::SkipEmptyParts).size(), 3) << row.toStdString();
}

// One row of the padlock: the columns its colour spans, and whether the
// key's face shows between them (the shackle's hole).
struct PadlockRow {
  int left, right;
  bool faceBetween;
  int Width() const { return right - left + 1; }
};

TEST_P(SmallIconSize, ShowsAPadlockNotAPawn) {
  const QImage image = Shipped();
  const QColor padlock(0x3b, 0x42, 0x52), face(0xec, 0xef, 0xf4);
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           30;
  };
  // Away from the key's rounded corners, whose blends come near any dark colour.
  const int margin = image.width() / 5;
  std::vector<PadlockRow> rows;  // top down
  for (int y = 0; y < image.height(); ++y) {
    PadlockRow row{image.width(), -1, false};
    for (int x = margin; x < image.width() - margin; ++x) {
      if (near(image.pixelColor(x, y), padlock)) row = {std::min(row.left, x), x, false};
    }
    if (row.right < 0) continue;
    for (int x = row.left + 1; x < row.right; ++x)
      row.faceBetween |= near(image.pixelColor(x, y), face);
    rows.push_back(row);
  }
  ASSERT_FALSE(rows.empty()) << "no padlock";
  const auto widest = [](auto first, auto last) {
    return std::max_element(first, last, [](auto& a, auto& b) { return a.Width() < b.Width(); })
        ->Width();
  };
  // The body: from the first row near the widest (its rounded corners
  // narrow its first row a little); the shackle above it.
  const int bodyWidth = widest(rows.begin(), rows.end());
  const auto body = std::find_if(rows.begin(), rows.end(), [&](const PadlockRow& row) {
    return 4 * row.Width() >= 3 * bodyWidth;
  });
  const long shackleRows = body - rows.begin(), bodyRows = rows.end() - body;
  ASSERT_GE(shackleRows, 2) << "no shackle above the body";
  EXPECT_TRUE(std::any_of(rows.begin(), body, [](const PadlockRow& row) {
    return row.faceBetween;
  })) << "the shackle has no hole";
  EXPECT_GE(bodyWidth, widest(rows.begin(), body) + 2) << "the body is no wider than the shackle";
  EXPECT_GE(bodyRows, shackleRows) << "the body is shorter than the shackle above it";
}

INSTANTIATE_TEST_SUITE_P(MenuAndPanelSizes, SmallIconSize, ::testing::Values(16, 24, 32, 48));

}  // namespace
