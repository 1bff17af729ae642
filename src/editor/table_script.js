// Runs in the editor's own script world beside editor_script.js: the table operations of the
// editing engine. Each works on the table or cell at the selection and answers false (changing
// nothing) when the selection is not in one.
//
// Every change is made on a copy of the table, which then replaces the table through the editing
// command insertHTML over a selection of the whole table: the engine's own undo records that, so one
// Undo brings the table back as it was. window.scribwellTableLimits (set by the engine) holds the
// largest table the commands build or grow.
(function () {
    if (window.scribwellTables) return;

    var limits = window.scribwellTableLimits || { rows: 1000, columns: 100 };
    var CARET_MARK = 'data-scribwell-caret';

    function range() {
        var s = window.getSelection();
        return s && s.rangeCount > 0 ? s.getRangeAt(0) : null;
    }

    function elementOf(node) {
        return node && node.nodeType !== 1 ? node.parentNode : node;
    }

    function inEditor(element) {
        return element && document.body && document.body.contains(element) ? element : null;
    }

    // The table that holds the selection, or the table object that is selected.
    function selectedTable() {
        var r = range();
        if (!r) return null;
        if (r.startContainer === r.endContainer && r.endOffset - r.startOffset === 1) {
            var only = r.startContainer.childNodes[r.startOffset];
            if (only && only.nodeName === 'TABLE') return only;
        }
        var element = elementOf(r.commonAncestorContainer);
        return inEditor(element ? element.closest('table') : null);
    }

    // The data or header cell that holds the caret.
    function caretCell() {
        var r = range();
        if (!r) return null;
        var element = elementOf(r.startContainer);
        return inEditor(element ? element.closest('td,th') : null);
    }

    function tableOf(cell) { return cell ? cell.closest('table') : null; }

    // A new cell: a line break keeps its row at the height of a line of text, and is what the
    // engine itself leaves in a cell emptied by typing.
    function newCell() {
        var cell = document.createElement('td');
        cell.appendChild(document.createElement('br'));
        return cell;
    }

    // The copy of a table that an edit works on, with the cell of the caret marked (a cell of the
    // copy has the same row and cell index as the original's).
    function copyOf(table, caret) {
        var copy = table.cloneNode(true);
        if (caret && tableOf(caret) === table) {
            var row = caret.parentNode;
            var rowIndex = Array.prototype.indexOf.call(table.rows, row);
            if (rowIndex >= 0) copy.rows[rowIndex].cells[caret.cellIndex].setAttribute(CARET_MARK, '');
        }
        return copy;
    }

    function takeMark(name) {
        var element = document.querySelector('[' + name + ']');
        if (element) element.removeAttribute(name);
        return element;
    }

    // Puts the edited copy in the table's place as one editing command (one step of undo). A copy
    // left without any cell removes the table. The caret goes to the cell chosen (or the marked cell).
    function replaceTable(table, copy, caretCell) {
        var r = document.createRange();
        r.selectNode(table);
        var s = window.getSelection();
        s.removeAllRanges();
        s.addRange(r);
        var html = '';
        if (columnCount(copy) > 0) {
            if (caretCell) {
                var old = copy.querySelector('[' + CARET_MARK + ']');
                if (old) old.removeAttribute(CARET_MARK);
                caretCell.setAttribute(CARET_MARK, '');
            }
            html = copy.outerHTML;
        }
        var done = html === '' ? document.execCommand('delete', false) : document.execCommand('insertHTML', false, html);
        var caret = takeMark(CARET_MARK);
        if (caret) placeCaret(caret);
        return done;
    }

    function placeCaret(cell) {
        if (!cell) return;
        var r = document.createRange();
        r.selectNodeContents(cell);
        r.collapse(true);
        var s = window.getSelection();
        s.removeAllRanges();
        s.addRange(r);
    }

    function setOrRemove(element, name, value) {
        if (value === '' || value === null || value === undefined) element.removeAttribute(name);
        else element.setAttribute(name, String(value));
    }

    function size(value, percent) { return value ? value + (percent ? '%' : '') : ''; }

    function readSize(element, name) {
        var text = element.getAttribute(name) || '';
        var value = parseInt(text, 10);
        return { value: isNaN(value) || value < 0 ? 0 : value, percent: /%\s*$/.test(text) };
    }

    function attribute(element, name) { return element.getAttribute(name) || ''; }

    function columnCount(table) {
        var most = 0;
        for (var i = 0; i < table.rows.length; i++) most = Math.max(most, table.rows[i].cells.length);
        return most;
    }

    function readTable() {
        var t = selectedTable();
        if (!t) return null;
        var width = readSize(t, 'width');
        return {
            rows: t.rows.length, columns: columnCount(t), caption: t.caption ? t.caption.textContent : '',
            width: width.value, widthInPercent: width.percent, align: attribute(t, 'align'),
            border: parseInt(attribute(t, 'border'), 10) || 0, borderColor: attribute(t, 'bordercolor'),
            bgColor: attribute(t, 'bgcolor'), background: attribute(t, 'background'),
            cellSpacing: parseInt(attribute(t, 'cellspacing'), 10) || 0,
            cellPadding: parseInt(attribute(t, 'cellpadding'), 10) || 0
        };
    }

    function cellInTable() {
        var t = selectedTable();
        var cell = caretCell();
        return t && cell && tableOf(cell) === t ? cell : null;
    }

    function readCell() {
        var c = cellInTable();
        if (!c) return null;
        var width = readSize(c, 'width');
        var height = readSize(c, 'height');
        return {
            align: attribute(c, 'align'), vAlign: attribute(c, 'valign'), borderColor: attribute(c, 'bordercolor'),
            bgColor: attribute(c, 'bgcolor'), background: attribute(c, 'background'), noWrap: c.hasAttribute('nowrap'),
            width: width.value, widthInPercent: width.percent, height: height.value, heightInPercent: height.percent
        };
    }

    function tooLarge(rows, columns, t) {
        return (rows > limits.rows && rows > t.rows.length) || (columns > limits.columns && columns > columnCount(t));
    }

    // Refused (false, nothing changed) when it would grow the table beyond the limits.
    function resizeTable(rows, columns, caption) {
        var t = selectedTable();
        if (!t || tooLarge(rows, columns, t)) return false;
        var copy = copyOf(t, caretCell());
        resizeCopy(copy, rows, columns, caption);
        return replaceTable(t, copy);
    }

    function resizeCopy(t, rows, columns, caption) {
        var current = t.caption ? t.caption.textContent : '';
        if (caption !== current) {
            if (caption === '') t.deleteCaption();
            else t.createCaption().textContent = caption;
        }
        for (var i = 0; i < t.rows.length; i++) {
            var row = t.rows[i];
            while (row.cells.length > columns) row.deleteCell(-1);
            while (row.cells.length < columns) row.appendChild(newCell());
        }
        while (t.rows.length > rows) t.deleteRow(-1);
        while (t.rows.length < rows) {
            var added = t.insertRow(-1);
            for (var c = 0; c < columns; c++) added.appendChild(newCell());
        }
        // A removed caret cell leaves the caret at the table's first cell.
        if (!t.querySelector('[' + CARET_MARK + ']') && t.rows.length > 0 && t.rows[0].cells.length > 0)
            t.rows[0].cells[0].setAttribute(CARET_MARK, '');
    }

    function applyTable(a) {
        var t = selectedTable();
        if (!t) return false;
        var copy = copyOf(t, caretCell());
        applyTableTo(copy, a);
        return replaceTable(t, copy);
    }

    function applyTableTo(t, a) {
        t.setAttribute('border', String(a.border));
        t.setAttribute('cellspacing', String(a.cellSpacing));
        t.setAttribute('cellpadding', String(a.cellPadding));
        setOrRemove(t, 'background', a.background);
        setOrRemove(t, 'bgcolor', a.bgColor);
        setOrRemove(t, 'bordercolor', a.borderColor);
        setOrRemove(t, 'align', a.align);
        setOrRemove(t, 'width', size(a.width, a.widthInPercent));
    }

    function applyCell(a) {
        var c = cellInTable();
        if (!c) return false;
        var t = tableOf(c);
        var copy = copyOf(t, c);
        applyCellTo(copy.querySelector('[' + CARET_MARK + ']'), a);
        return replaceTable(t, copy);
    }

    function applyCellTo(c, a) {
        if (attribute(c, 'align').toLowerCase() !== a.align) setOrRemove(c, 'align', a.align);
        if (attribute(c, 'valign').toLowerCase() !== a.vAlign) setOrRemove(c, 'valign', a.vAlign);
        setOrRemove(c, 'bgcolor', a.bgColor);
        if (a.noWrap) c.setAttribute('nowrap', '');
        else c.removeAttribute('nowrap');
        setOrRemove(c, 'background', a.background);
        setOrRemove(c, 'bordercolor', a.borderColor);
        setOrRemove(c, 'width', size(a.width, a.widthInPercent));
        setOrRemove(c, 'height', size(a.height, a.heightInPercent));
    }

    // Table Properties' OK as one step: the size and caption, the table's attributes, and those of
    // the cell at the caret when cell is given (null otherwise).
    function modifyTable(rows, columns, caption, table, cell) {
        var t = selectedTable();
        if (!t || tooLarge(rows, columns, t)) return false;
        var c = cell ? cellInTable() : null;
        if (cell && !c) return false;
        var copy = copyOf(t, c || caretCell());
        if (c) applyCellTo(copy.querySelector('[' + CARET_MARK + ']'), cell);
        resizeCopy(copy, rows, columns, caption);
        applyTableTo(copy, table);
        return replaceTable(t, copy);
    }

    // The caret's cell and the copy of its table with that cell marked.
    function editAtCaret() {
        var cell = caretCell();
        if (!cell) return null;
        var t = tableOf(cell);
        var copy = copyOf(t, cell);
        var marked = copy.querySelector('[' + CARET_MARK + ']');
        return marked ? { table: t, copy: copy, cell: marked, row: marked.parentNode } : null;
    }

    // Above the caret's row, as many cells as it has, each with the spans of the cell below it.
    function insertRow() {
        var e = editAtCaret();
        if (!e || e.copy.rows.length >= limits.rows) return false;
        var added = document.createElement('tr');
        for (var i = 0; i < e.row.cells.length; i++) {
            var below = e.row.cells[i];
            var fresh = newCell();
            if (below.colSpan > 1) fresh.colSpan = below.colSpan;
            if (below.rowSpan > 1) fresh.rowSpan = below.rowSpan;
            added.appendChild(fresh);
        }
        e.row.parentNode.insertBefore(added, e.row);
        return replaceTable(e.table, e.copy);
    }

    // In every row a new cell before the one at the caret's position (at the end of a shorter row).
    function insertColumn() {
        var e = editAtCaret();
        if (!e || columnCount(e.copy) >= limits.columns) return false;
        var index = e.cell.cellIndex;
        for (var i = 0; i < e.copy.rows.length; i++) {
            var row = e.copy.rows[i];
            row.insertBefore(newCell(), row.cells[Math.min(index, row.cells.length)] || null);
        }
        return replaceTable(e.table, e.copy);
    }

    // The caret goes to the same position in the next row (the previous one after the last).
    function deleteRow() {
        var e = editAtCaret();
        if (!e) return false;
        var rows = e.copy.rows;
        var at = e.row.rowIndex;
        var index = e.cell.cellIndex;
        var next = at + 1 < rows.length ? rows[at + 1] : (at > 0 ? rows[at - 1] : null);
        e.row.remove();
        var target = next && next.cells.length > 0 ? next.cells[Math.min(index, next.cells.length - 1)] : null;
        return replaceTable(e.table, e.copy, target);
    }

    function deleteColumn() {
        var e = editAtCaret();
        if (!e) return false;
        var index = e.cell.cellIndex;
        var rows = e.copy.rows;
        for (var i = 0; i < rows.length; i++) {
            if (rows[i].cells.length > index) rows[i].deleteCell(index);
        }
        var target = e.row.cells.length > 0 ? e.row.cells[Math.min(index, e.row.cells.length - 1)] : null;
        return replaceTable(e.table, e.copy, target);
    }

    // Tab moves the caret to the end of the next cell of the table, Shift+Tab to the previous one;
    // in the last (or first) cell the caret stays. Nothing is typed into the cell either way.
    function moveByTab(event) {
        if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
        var cell = caretCell();
        if (!cell) return;
        event.preventDefault();
        var t = tableOf(cell);
        var cells = Array.prototype.filter.call(t.querySelectorAll('td,th'), function (c) { return tableOf(c) === t; });
        var next = cells[cells.indexOf(cell) + (event.shiftKey ? -1 : 1)];
        if (!next) return;
        var r = document.createRange();
        r.selectNodeContents(next);
        r.collapse(false);
        var s = window.getSelection();
        s.removeAllRanges();
        s.addRange(r);
    }
    document.addEventListener('keydown', moveByTab, true);

    function insertTable(html) {
        if (!document.queryCommandEnabled('insertHTML')) return false;
        return document.execCommand('insertHTML', false, html);
    }

    window.scribwellTables = {
        readTable: readTable, inCell: function () { return cellInTable() !== null; }, readCell: readCell,
        resizeTable: resizeTable, applyTable: applyTable, applyCell: applyCell, modifyTable: modifyTable,
        insertRow: insertRow,
        insertColumn: insertColumn, deleteRow: deleteRow, deleteColumn: deleteColumn, insertTable: insertTable
    };
})();
