// Runs in the editor's own script world (page scripts are off): switches the document into design
// mode with paragraphs on Enter and reports changes and selection moves to the program.
(function () {
    if (window.scribwellEditor) return;
    window.scribwellEditor = true;
    document.designMode = 'on';
    document.execCommand('defaultParagraphSeparator', false, 'p');

    // Paste runs only with a format the editor takes (HTML, rich text or text), whatever the key or
    // command; a picture alone on the clipboard inserts nothing.
    var pasteTypes = ['text/html', 'text/plain', 'text/rtf', 'text/richtext'];
    document.addEventListener('paste', function (event) {
        var types = event.clipboardData ? Array.prototype.slice.call(event.clipboardData.types) : [];
        var usable = types.some(function (type) { return pasteTypes.indexOf(type) >= 0; });
        if (!usable) {
            event.preventDefault();
            event.stopImmediatePropagation();
        }
    }, true);

    // Paragraph mode from the first keystroke: text typed straight into the body becomes a paragraph.
    function wrapBareText() {
        var selection = window.getSelection();
        if (!selection || selection.rangeCount === 0 || !document.body) return;
        var node = selection.getRangeAt(0).startContainer;
        var bare = (node.nodeType === 3 && node.parentNode === document.body) || node === document.body;
        if (bare && document.body.textContent !== '') document.execCommand('formatBlock', false, 'p');
    }

    new QWebChannel(qt.webChannelTransport, function (channel) {
        var bridge = channel.objects.bridge;
        document.addEventListener('input', function () {
            wrapBareText();
            bridge.changed();
        });
        document.addEventListener('selectionchange', function () { bridge.displayChanged(); });
        bridge.ready();
    });
})();
