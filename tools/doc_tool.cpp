// Build-time helper: turns the manual's Markdown chapters into help.pdf, and renders the program icon
// into the PNG sizes of the desktop's icon theme.
//
//     scribwell_doc_tool manual OUT.pdf IMAGE_DIR CHAPTER.md...
//     scribwell_doc_tool icons SOURCE.svg OUT_DIR NAME
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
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

int MakeManual(const QStringList& args) {
    if (args.size() < 3) return Fail(QStringLiteral("manual OUT.pdf IMAGE_DIR CHAPTER.md..."));
    QString markdown;
    for (const QString& chapter : args.mid(2)) {
        QFile file(chapter);
        if (!file.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read ") + chapter);
        markdown += QString::fromUtf8(file.readAll()) + QStringLiteral("\n\n");
    }
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QDir(args.at(1)).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("code { font-family: 'DejaVu Sans Mono'; }"));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    BreakPagesAtChapters(document);

    const QString target = args.at(0);
    const QString partial = target + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(QStringLiteral("Scribwell User Manual"));
        writer.setCreator(QStringLiteral("Scribwell"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        document.print(&writer);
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
