#include "report/NoticesPdf.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include "fileio/FileStore.h"
#include "report/NoticeList.h"
#include "report/NoticeText.h"
#include "report/PdfPage.h"
#include "report/RussianName.h"
#include "report/ShownString.h"

namespace report {

namespace {

// Two notices to an A4 portrait page. Geometry in millimetres on its printable area.
constexpr PdfPage kNoticePage{QPageLayout::Portrait, 15, 10};
constexpr double kPageWidthMm = kNoticePage.WidthMm();
constexpr double kPageHeightMm = kNoticePage.HeightMm();
constexpr double kCutLineMm = kPageHeightMm / 2;
constexpr double kCutGapMm = 6;  // between a notice and the cut line
constexpr double kNoticeHeightMm = kCutLineMm - kCutGapMm;
constexpr double kSecondNoticeTopMm = kCutLineMm + kCutGapMm;
constexpr double kScissorsWidthMm = 5;

constexpr double kAddresseeLeftMm = 85;  // the addressee's block stands on the right
constexpr double kAddresseeWidthMm = kPageWidthMm - kAddresseeLeftMm;
constexpr double kSentenceIndentMm = 10;
constexpr double kSignerPositionWidthMm = 65;
constexpr double kSignatureLeftMm = 72;
constexpr double kSignatureWidthMm = 40;
constexpr double kSignerNameLeftMm = 119;
constexpr double kSignerNameWidthMm = kPageWidthMm - kSignerNameLeftMm;

constexpr double kFieldLineMm = 5;  // the least height of a value written over a line
constexpr double kCaptionMm = 3;    // a caption under such a line
constexpr double kAfterOrganizationMm = 5;
constexpr double kBetweenFieldsMm = 1;
constexpr double kBeforeTitleMm = 7;
constexpr double kBeforeSentenceMm = 5;
constexpr double kBeforeSignatureMm = 8;
constexpr double kBeforeAcknowledgementMm = 9;

constexpr double kCaptionPt = 7;
constexpr double kTextPt = 10;
constexpr double kOrganizationPt = 11;
constexpr double kSentencePt = 11;
constexpr double kTitlePt = 13;
constexpr double kPenWidth = 2;     // dots
constexpr double kCutPenWidth = 1;  // dots
constexpr char kFontFamily[] = "DejaVu Sans";
constexpr char kScissors[] = "\u2702";
constexpr char kCreator[] = "Пересечение отпусков";
constexpr int kFitSteps = 8;               // halvings of the scale of a notice too tall for its half page
constexpr std::size_t kLaidOutKept = 512;  // texts kept laid out; the fixed ones recur on every notice
constexpr qsizetype kBytesPerNotice = 8 * 1024;

QString Utf(const char* text) { return QString::fromUtf8(text); }

// A text as it goes on paper: cut at 1,000 characters, and the control characters a staff list
// may carry (a line break inside a cell) as spaces.
QString OnPaper(const QString& text) {
    QString shown = ShownString(text);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) {
            c = QLatin1Char(' ');
        }
    }
    return shown.trimmed();
}

struct Block {
    std::shared_ptr<QTextLayout> layout;  // none for an empty text
    double heightMm = 0;
};

// Lays texts out once for their width and draws them; while dry, measures only.
class NoticePainter {
public:
    NoticePainter(QPainter& painter, QPaintDevice& device) : painter_(painter), device_(device) {}

    void SetDry(bool dry) { dry_ = dry; }
    // Done with a notice: what it alone used may go.
    void Trim() {
        if (blocks_.size() > kLaidOutKept) {
            blocks_.clear();
        }
    }

    const Block& Measure(const QString& text, double widthMm, double points, Qt::Alignment align, bool bold = false,
                         double indentMm = 0) {
        const Key key{text, static_cast<int>(widthMm * 100), static_cast<int>(points * 10) * 2 + (bold ? 1 : 0),
                      static_cast<int>(align), static_cast<int>(indentMm * 100)};
        auto found = blocks_.find(key);
        if (found == blocks_.end()) {
            found = blocks_.emplace(key, Layout(text, widthMm, points, align, bold, indentMm)).first;
        }
        return found->second;
    }

    // A whole text with its top at (x, y) in a box of width w; returns its height.
    double Text(double x, double y, double w, const QString& text, double points, Qt::Alignment align,
                bool bold = false, double indentMm = 0) {
        const Block& block = Measure(text, w, points, align, bold, indentMm);
        if (!dry_ && block.layout) {
            block.layout->draw(&painter_, QPointF(PdfPx(x), PdfPx(y)));
        }
        return block.heightMm;
    }

    void Line(double x1, double y1, double x2, double y2) {
        if (!dry_) {
            painter_.drawLine(QPointF(PdfPx(x1), PdfPx(y1)), QPointF(PdfPx(x2), PdfPx(y2)));
        }
    }

    // A value written over a line with its caption below, as on a form; a long value wraps and
    // pushes the line down.
    double FieldHeight(double w, const QString& value, double points = kTextPt, bool bold = false) {
        return std::max(kFieldLineMm, Measure(value, w, points, Qt::AlignHCenter, bold).heightMm) + kCaptionMm;
    }
    double Field(double x, double y, double w, const QString& value, const char* caption, double points = kTextPt,
                 bool bold = false) {
        const Block& block = Measure(value, w, points, Qt::AlignHCenter, bold);
        const double lineY = y + std::max(kFieldLineMm, block.heightMm);
        Text(x, lineY - block.heightMm, w, value, points, Qt::AlignHCenter, bold);
        Line(x, lineY, x + w, lineY);
        Text(x, lineY, w, Utf(caption), kCaptionPt, Qt::AlignHCenter);
        return lineY + kCaptionMm - y;
    }

private:
    using Key = std::tuple<QString, int, int, int, int>;

    QFont Font(double points, bool bold) const {
        QFont font(QString::fromLatin1(kFontFamily));
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);  // a PDF is scaled anyway
        font.setStyleStrategy(QFont::NoFontMerging);        // the one font holds every letter used
        return font;
    }

    Block Layout(const QString& text, double widthMm, double points, Qt::Alignment align, bool bold, double indentMm) {
        Block block;
        if (text.isEmpty()) {
            return block;
        }
        block.layout = std::make_shared<QTextLayout>(text, Font(points, bold), &device_);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        block.layout->setTextOption(option);
        block.layout->setCacheEnabled(true);  // drawn as shaped for measuring
        double height = 0;
        block.layout->beginLayout();
        for (QTextLine line = block.layout->createLine(); line.isValid(); line = block.layout->createLine()) {
            const double indent = line.lineNumber() == 0 ? PdfPx(indentMm) : 0;
            line.setLineWidth(PdfPx(widthMm) - indent);
            line.setPosition(QPointF(indent, height));
            height += line.height();
        }
        block.layout->endLayout();
        block.heightMm = PdfMm(height);
        return block;
    }

    QPainter& painter_;
    QPaintDevice& device_;
    std::map<Key, Block> blocks_;
    bool dry_ = false;
};

// The texts every notice shares.
struct SharedTexts {
    QString organization;
    QString signerPosition;
    QString signerName;
    QString subtitle = Utf(noticetext::kSubtitle);
    QString acknowledged = Utf(noticetext::kAcknowledged);
};

// What differs from notice to notice beside the vacation: its number and date line.
struct NoticeHeading {
    QString title;
    QString date;
};

// One notice with its top at 0, every width `widen` times the page's (a notice drawn smaller
// is laid out wider, so that it still spans the page); returns its height.
double DrawNotice(NoticePainter& p, const VacationNotice& notice, const NoticeHeading& heading,
                  const SharedTexts& shared, double widen) {
    const double width = kPageWidthMm * widen;
    const double addresseeLeft = kAddresseeLeftMm * widen;
    const double addresseeWidth = kAddresseeWidthMm * widen;
    double y = p.Field(0, 0, width, shared.organization, noticetext::kOrganizationCaption, kOrganizationPt, true);
    y += kAfterOrganizationMm;
    y += p.Field(addresseeLeft, y, addresseeWidth, OnPaper(notice.position), noticetext::kPositionCaption) +
         kBetweenFieldsMm;
    y += p.Field(addresseeLeft, y, addresseeWidth, OnPaper(notice.unit), noticetext::kUnitCaption) + kBetweenFieldsMm;
    y += p.Field(addresseeLeft, y, addresseeWidth, OnPaper(DativeName(notice.name)), noticetext::kNameCaption, kTextPt,
                 true) +
         kBetweenFieldsMm;
    y += p.Field(addresseeLeft, y, addresseeWidth, OnPaper(notice.number), noticetext::kNumberCaption);
    y += kBeforeTitleMm;
    y += p.Text(0, y, width, heading.title, kTitlePt, Qt::AlignHCenter, true);
    y += p.Text(0, y, width, heading.date, kTextPt, Qt::AlignHCenter);
    y += p.Text(0, y, width, shared.subtitle, kTextPt, Qt::AlignHCenter, true);
    y += kBeforeSentenceMm;
    y += p.Text(0, y, width, NoticeSentence(notice), kSentencePt, Qt::AlignJustify, false, kSentenceIndentMm);
    y += kBeforeSignatureMm;

    // The personnel head's position, signature and name, their lines level.
    const double positionWidth = kSignerPositionWidthMm * widen;
    const double signatureWidth = kSignatureWidthMm * widen;
    const double nameWidth = kSignerNameWidthMm * widen;
    const double positionHeight = p.FieldHeight(positionWidth, shared.signerPosition);
    const double signatureHeight = p.FieldHeight(signatureWidth, QString());
    const double nameHeight = p.FieldHeight(nameWidth, shared.signerName);
    const double row = std::max({positionHeight, signatureHeight, nameHeight});
    p.Field(0, y + row - positionHeight, positionWidth, shared.signerPosition, noticetext::kPositionCaption);
    p.Field(kSignatureLeftMm * widen, y + row - signatureHeight, signatureWidth, QString(),
            noticetext::kSignatureCaption);
    p.Field(kSignerNameLeftMm * widen, y + row - nameHeight, nameWidth, shared.signerName,
            noticetext::kSignerNameCaption);
    y += row + kBeforeAcknowledgementMm;
    y += p.Text(0, y, width, shared.acknowledged, kTextPt, Qt::AlignLeft);
    return y;
}

// How much smaller a notice is drawn so that it fits its half of the page (1: as it is), and
// how much wider it is laid out, so that it still spans the page.
struct Fit {
    double scale = 1;
    double widen = 1;
};

Fit FitNotice(NoticePainter& p, const VacationNotice& notice, const NoticeHeading& heading, const SharedTexts& shared) {
    p.SetDry(true);
    Fit fit;
    const double height = DrawNotice(p, notice, heading, shared, 1);
    if (height > kNoticeHeightMm) {
        // Drawn at `scale` and laid out 1 / scale as wide, a notice fits when scale times its
        // height does; the larger the scale, the taller, so the largest that fits is halved for.
        const auto fits = [&](double scale) {
            return scale * DrawNotice(p, notice, heading, shared, 1 / scale) <= kNoticeHeightMm;
        };
        double low = kNoticeHeightMm / height;  // fits: its lines are no more than at full width
        double high = 1;
        for (int step = 0; step < kFitSteps; ++step) {
            const double middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        fit.scale = low;
        fit.widen = 1 / low;
    }
    p.SetDry(false);
    return fit;
}

void DrawCutLine(NoticePainter& p, QPainter& painter) {
    const double scissors = p.Measure(Utf(kScissors), kScissorsWidthMm, kTextPt, Qt::AlignLeft).heightMm;
    p.Text(0, kCutLineMm - scissors / 2, kScissorsWidthMm, Utf(kScissors), kTextPt, Qt::AlignLeft);
    QPen pen(Qt::black);
    pen.setWidthF(kCutPenWidth);
    pen.setStyle(Qt::DashLine);
    painter.save();
    painter.setPen(pen);
    p.Line(kScissorsWidthMm, kCutLineMm, kPageWidthMm, kCutLineMm);
    painter.restore();
}

}  // namespace

QByteArray RenderNoticesPdf(const std::vector<VacationNotice>& notices, const DocumentHeader& header,
                            const QString& title, const NoticeIssue& issue) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(notices.size()) * kBytesPerNotice);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpPdfPage(writer, kNoticePage);
    writer.setTitle(OnPaper(title));
    writer.setCreator(Utf(kCreator));
    QPainter painter(&writer);
    QPen pen(Qt::black);
    pen.setWidthF(kPenWidth);
    painter.setPen(pen);
    NoticePainter p(painter, writer);
    const SharedTexts shared{OnPaper(header.organization), OnPaper(header.hrPosition), OnPaper(header.hrName)};

    for (std::size_t i = 0; i < notices.size(); ++i) {
        const bool second = i % 2 == 1;
        if (i > 0 && !second) {
            writer.newPage();
        }
        if (second) {
            DrawCutLine(p, painter);
        }
        const NoticeHeading heading{NoticeTitle(issue.firstNumber + static_cast<int>(i)), NoticeDateLine(issue.date)};
        // Measured first: a notice taller than its half of the page is drawn smaller, never cut.
        const Fit fit = FitNotice(p, notices[i], heading, shared);
        painter.save();
        painter.translate(0, PdfPx(second ? kSecondNoticeTopMm : 0));
        painter.scale(fit.scale, fit.scale);
        DrawNotice(p, notices[i], heading, shared, fit.widen);
        painter.restore();
        p.Trim();
    }
    painter.end();
    return bytes;
}

void WriteNoticesPdf(const std::vector<VacationNotice>& notices, const DocumentHeader& header, const QString& title,
                     const NoticeIssue& issue, const QString& path) {
    const QByteArray pdf = RenderNoticesPdf(notices, header, title, issue);
    fileio::SaveFileSafely(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace report
