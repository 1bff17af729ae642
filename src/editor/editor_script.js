// Runs in the editor's own script world (page scripts are off): switches the document into design
// mode with paragraphs on Enter and reports changes and selection moves to the program.
(function () {
    if (window.scribwellEditor) return;
    window.scribwellEditor = true;
    document.designMode = 'on';
    document.execCommand('defaultParagraphSeparator', false, 'p');
    new QWebChannel(qt.webChannelTransport, function (channel) {
        var bridge = channel.objects.bridge;
        document.addEventListener('input', function () { bridge.changed(); });
        document.addEventListener('selectionchange', function () { bridge.displayChanged(); });
        bridge.ready();
    });
})();
