// Build-time helper: turns the manual's Markdown chapters into help.pdf, and renders the program icon
// into the PNG sizes of the desktop's icon theme.
//
//     scribwell_doc_tool manual OUT.pdf IMAGE_DIR CHAPTER.md...
//     scribwell_doc_tool icons SOURCE.svg OUT_DIR NAME
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "scribwell_doc_tool: %s\n", qPrintable(message));
    return 1;
}

// Every chapter (a level-one heading) after the first starts on a new page.
void BreakPagesAtChapters(QTextDocument& document) {
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1) continue;
        if (first) {
            first = false;
            continue;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
}

// Scales every picture down to fit the text area (width and page height), keeping its aspect ratio; a
// picture no larger keeps its own size. A picture that cannot be read fails the build. Units are those of the
// image format: pixels at the screen's 96 dpi, which the layout scales to the writer's resolution.
bool FitImages(QTextDocument& document, QSizeF area, QString& missing) {
    std::vector<std::pair<QTextFragment, QTextImageFormat>> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.emplace_back(it.fragment(), it.fragment().charFormat().toImageFormat());
    for (auto& [fragment, format] : images) {
        const QString path = document.baseUrl().resolved(QUrl(format.name())).toLocalFile();
        const QSize size = QImageReader(path).size();
        if (!size.isValid()) {
            missing = path;
            return false;
        }
        const QSizeF fitted = size.width() > area.width() || size.height() > area.height()
                                  ? QSizeF(size).scaled(area, Qt::KeepAspectRatio)
                                  : QSizeF(size);
        format.setWidth(fitted.width());
        format.setHeight(fitted.height());
        QTextCursor cursor(&document);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return true;
}

// Lays the document out in pages of the writer's text area, less a line at the foot for the page number,
// and prints it page by page. A line (a picture too) that would cross a page's end starts the next page.
void PrintPages(QTextDocument& document, QPdfWriter& writer) {
    QPainter painter(&writer);
    const QFontMetricsF metrics(document.defaultFont(), &writer);
    const qreal footer = metrics.height() * 2;
    const QSizeF page(writer.width(), writer.height() - footer);
    document.setPageSize(page);
    for (int number = 0; number < document.pageCount(); ++number) {
        if (number > 0) writer.newPage();
        painter.save();
        painter.translate(0, -number * page.height());
        document.drawContents(&painter, QRectF(0, number * page.height(), page.width(), page.height()));
        painter.restore();
        painter.setFont(document.defaultFont());
        painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(number + 1));
    }
}

int MakeManual(const QStringList& args) {
    if (args.size() < 3) return Fail(QStringLiteral("manual OUT.pdf IMAGE_DIR CHAPTER.md..."));
    QString markdown;
    for (const QString& chapter : args.mid(2)) {
        QFile file(chapter);
        if (!file.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read ") + chapter);
        markdown += QString::fromUtf8(file.readAll()) + QStringLiteral("\n\n");
    }
    const QString target = args.at(0);
    const QString partial = target + QStringLiteral(".part");
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QDir(args.at(1)).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("code { font-family: 'DejaVu Sans Mono'; }"));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    BreakPagesAtChapters(document);
    QString missing;
    {
        QPdfWriter writer(partial);
        writer.setTitle(QStringLiteral("Scribwell User Manual"));
        writer.setCreator(QStringLiteral("Scribwell"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(22, 20, 22, 16),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        document.documentLayout()->setPaintDevice(&writer);
        // The text area in the pictures' units; the document's own margin and a little room for the line.
        const qreal toImage = 96.0 / writer.logicalDpiX();
        const QSizeF area((writer.width() - 2 * document.documentMargin()) * toImage, writer.height() * toImage * 0.85);
        if (FitImages(document, area, missing)) PrintPages(document, writer);
    }
    if (!missing.isEmpty()) {
        QFile::remove(partial);
        return Fail(QStringLiteral("cannot read the picture ") + missing);
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) return Fail(QStringLiteral("cannot write ") + target);
    return 0;
}

int RenderIcons(const QStringList& args) {
    if (args.size() != 3) return Fail(QStringLiteral("icons SOURCE.svg OUT_DIR NAME"));
    QSvgRenderer renderer(args.at(0));
    if (!renderer.isValid()) return Fail(QStringLiteral("cannot read ") + args.at(0));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
        QDir().mkpath(folder);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        if (!image.save(folder + QLatin1Char('/') + args.at(2) + QStringLiteral(".png")))
            return Fail(QStringLiteral("cannot write into ") + folder);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    if (args.isEmpty()) return Fail(QStringLiteral("manual ... | icons ..."));
    const QString mode = args.takeFirst();
    if (mode == QLatin1String("manual")) return MakeManual(args);
    if (mode == QLatin1String("icons")) return RenderIcons(args);
    return Fail(QStringLiteral("unknown mode ") + mode);
}
