// Runs in the editor's own script world beside editor_script.js: the table operations of the
// editing engine. Each works on the table or cell at the selection and answers false (changing
// nothing) when the selection is not in one.
(function () {
    if (window.scribwellTables) return;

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

    // A table left without a cell cannot be reached with the caret any more: it goes too.
    function dropIfEmpty(table) {
        if (columnCount(table) === 0) table.remove();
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

    function resizeTable(rows, columns, caption) {
        var t = selectedTable();
        if (!t) return false;
        var current = t.caption ? t.caption.textContent : '';
        if (caption !== current) {
            if (caption === '') t.deleteCaption();
            else t.createCaption().textContent = caption;
        }
        for (var i = 0; i < t.rows.length; i++) {
            var row = t.rows[i];
            while (row.cells.length > columns) row.deleteCell(-1);
            while (row.cells.length < columns) row.insertCell(-1);
        }
        while (t.rows.length > rows) t.deleteRow(-1);
        while (t.rows.length < rows) {
            var added = t.insertRow(-1);
            for (var c = 0; c < columns; c++) added.insertCell(-1);
        }
        return true;
    }

    function applyTable(a) {
        var t = selectedTable();
        if (!t) return false;
        t.setAttribute('border', String(a.border));
        t.setAttribute('cellspacing', String(a.cellSpacing));
        t.setAttribute('cellpadding', String(a.cellPadding));
        setOrRemove(t, 'background', a.background);
        setOrRemove(t, 'bgcolor', a.bgColor);
        setOrRemove(t, 'bordercolor', a.borderColor);
        setOrRemove(t, 'align', a.align);
        setOrRemove(t, 'width', size(a.width, a.widthInPercent));
        return true;
    }

    function applyCell(a) {
        var c = cellInTable();
        if (!c) return false;
        if (attribute(c, 'align').toLowerCase() !== a.align) setOrRemove(c, 'align', a.align);
        if (attribute(c, 'valign').toLowerCase() !== a.vAlign) setOrRemove(c, 'valign', a.vAlign);
        setOrRemove(c, 'bgcolor', a.bgColor);
        if (a.noWrap) c.setAttribute('nowrap', '');
        else c.removeAttribute('nowrap');
        setOrRemove(c, 'background', a.background);
        setOrRemove(c, 'bordercolor', a.borderColor);
        setOrRemove(c, 'width', size(a.width, a.widthInPercent));
        setOrRemove(c, 'height', size(a.height, a.heightInPercent));
        return true;
    }

    // Above the caret's row, as many cells as it has, each with the spans of the cell below it.
    function insertRow() {
        var cell = caretCell();
        if (!cell) return false;
        var row = cell.parentNode;
        var added = document.createElement('tr');
        for (var i = 0; i < row.cells.length; i++) {
            var below = row.cells[i];
            var fresh = document.createElement('td');
            if (below.colSpan > 1) fresh.colSpan = below.colSpan;
            if (below.rowSpan > 1) fresh.rowSpan = below.rowSpan;
            added.appendChild(fresh);
        }
        row.parentNode.insertBefore(added, row);
        return true;
    }

    // In every row a new cell before the one at the caret's position (at the end of a shorter row).
    function insertColumn() {
        var cell = caretCell();
        if (!cell) return false;
        var t = tableOf(cell);
        var index = cell.cellIndex;
        for (var i = 0; i < t.rows.length; i++) {
            var row = t.rows[i];
            row.insertCell(Math.min(index, row.cells.length));
        }
        return true;
    }

    function deleteRow() {
        var cell = caretCell();
        if (!cell) return false;
        var row = cell.parentNode;
        var t = tableOf(cell);
        var index = cell.cellIndex;
        var next = row.rowIndex + 1 < t.rows.length ? t.rows[row.rowIndex + 1] : (row.rowIndex > 0 ? t.rows[row.rowIndex - 1] : null);
        row.remove();
        dropIfEmpty(t);
        if (next && next.isConnected && next.cells.length > 0) placeCaret(next.cells[Math.min(index, next.cells.length - 1)]);
        return true;
    }

    function deleteColumn() {
        var cell = caretCell();
        if (!cell) return false;
        var t = tableOf(cell);
        var row = cell.parentNode;
        var index = cell.cellIndex;
        for (var i = 0; i < t.rows.length; i++) {
            if (t.rows[i].cells.length > index) t.rows[i].deleteCell(index);
        }
        dropIfEmpty(t);
        if (t.isConnected && row.cells.length > 0) placeCaret(row.cells[Math.min(index, row.cells.length - 1)]);
        return true;
    }

    function insertTable(html) {
        if (!document.queryCommandEnabled('insertHTML')) return false;
        return document.execCommand('insertHTML', false, html);
    }

    window.scribwellTables = {
        readTable: readTable, inCell: function () { return cellInTable() !== null; }, readCell: readCell,
        resizeTable: resizeTable, applyTable: applyTable, applyCell: applyCell, insertRow: insertRow,
        insertColumn: insertColumn, deleteRow: deleteRow, deleteColumn: deleteColumn, insertTable: insertTable
    };
})();
