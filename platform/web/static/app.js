'use strict';
// The page of the web screen: draws the forms the program describes (GET /state, long-polled) and
// sends what the user does as inputs (POST /input), one at a time and in order. It keeps no state
// of its own beyond what is being typed: a reload shows the same screen. The program sends only the
// forms that changed since the version the page holds; the page keeps the others' elements, and
// within a changed form redraws only the controls that changed (a grid keeps its titles and
// columns, and gets the rows of its window).

const screenEl = document.getElementById('screen');
const noticeEl = document.getElementById('notice');
let version = 0;
let screenVersion = -1;
let current = null; // the last screen drawn
const drawnForms = new Map(); // form name -> { changed, data, el, drawn }
let afterDraw = []; // what needs the elements in the document (scroll positions)
let restoring = false; // focus moved by the page itself, not by the user
let popupEl = null;

// ---- talking to the program ----

// The access token comes in the page's address once; the page keeps it in this tab's session
// storage (kept apart by port, unlike cookies) and sends it in a header with every request, so no
// other program on this machine ever receives it. The address bar keeps no token.
const TOKEN = (() => {
  const fromAddress = new URLSearchParams(location.search).get('token');
  if (fromAddress) {
    sessionStorage.setItem('karvo-token', fromAddress);
    history.replaceState(null, '', location.pathname);
  }
  return sessionStorage.getItem('karvo-token') || '';
})();
const REFUSED = 'Acesso recusado: abra o endereço que o programa mostrou ao iniciar.';

function ask(url, options = {}) {
  return fetch(url, Object.assign({}, options, {
    headers: Object.assign({ 'X-Karvo-Token': TOKEN }, options.headers || {}),
    credentials: 'omit',
    cache: 'no-store',
  }));
}

// Pictures and offered files come with the token too, as blobs; a picture's address names its
// bytes, so each is fetched once.
const blobUrls = new Map();
function blobUrl(url) {
  if (!blobUrls.has(url)) {
    blobUrls.set(url, ask(url).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.blob();
    }).then((b) => URL.createObjectURL(b)).catch((e) => { blobUrls.delete(url); throw e; }));
  }
  return blobUrls.get(url);
}

// The program numbers the inputs it takes (a ticket) and says in each state how many it had applied
// when that screen was made. A screen made before this page's last input is behind the user: the
// user's focus and typing stay where the user left them.
let chain = Promise.resolve();
let unanswered = 0; // inputs sent whose ticket has not come back
let lastTicket = 0;
function send(input) {
  unanswered++;
  chain = chain.then(() => ask('/input', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(input),
  }).then(async (r) => {
    if (r.status === 403) return stopped(REFUSED);
    if (r.ok) lastTicket = Math.max(lastTicket, (await r.json()).ticket || 0);
  }).catch(() => {}).finally(() => { unanswered--; }));
  return chain;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function poll() {
  for (;;) {
    let state;
    try {
      const r = await ask('/state?since=' + version);
      if (r.status === 403) return stopped(REFUSED);
      state = await r.json();
    } catch (e) {
      await sleep(1000); // the program is away; try again without hurry
      continue;
    }
    screenEl.dataset.busy = String(state.busy || (state.screen && state.screen.hourglass) || false);
    if (state.screenVersion !== screenVersion && state.screen) {
      const list = mergeForms(state.screen);
      if (!list) { // a form the page never had: ask for the whole screen
        version = 0;
        continue;
      }
      draw(state.screen, list, unanswered > 0 || (state.applied || 0) < lastTicket);
    }
    version = state.version;
    screenVersion = state.screenVersion;
    screenEl.dataset.version = String(screenVersion);
    if (state.stopping) return stopped('O programa foi encerrado.');
  }
}

// The forms of a state, the unchanged ones taken from what the page holds; null when one is missing.
function mergeForms(scr) {
  const list = [];
  for (const entry of scr.forms) {
    let kept = drawnForms.get(entry.name);
    if (entry.unchanged) {
      if (!kept || kept.changed !== entry.changed) return null;
    } else {
      if (!kept) drawnForms.set(entry.name, kept = { el: null, drawn: null });
      kept.changed = entry.changed;
      kept.data = entry;
    }
    list.push(kept);
  }
  for (const [name, kept] of drawnForms) if (!list.includes(kept)) drawnForms.delete(name);
  return list;
}

function stopped(text) {
  if (document.querySelector('.stopped')) return;
  const el = document.createElement('div');
  el.className = 'stopped';
  el.textContent = text;
  document.body.appendChild(el);
}

// ---- helpers ----

function el(tag, cls, text) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text;
  return e;
}

// "&Salvar" is "Salvar" with S as its hotkey; "&&" is a plain "&".
function stripHotkey(s) {
  return (s || '').replace(/&(&?)/g, (m, amp) => amp);
}

function fontFamily(name) {
  const n = (name || '').toLowerCase();
  if (n.includes('courier')) return '"Courier New", "DejaVu Sans Mono", monospace';
  if (n.includes('arial')) return 'Arial, "Liberation Sans", sans-serif';
  return 'Tahoma, "DejaVu Sans", Arial, sans-serif';
}

function applyLook(e, c) {
  const f = c.font || {};
  e.style.fontFamily = fontFamily(f.name);
  if (f.size) e.style.fontSize = Math.max(8, f.size * 96 / 72) + 'px';
  if (f.bold) e.style.fontWeight = 'bold';
  if (f.italic) e.style.fontStyle = 'italic';
  if (f.underline) e.style.textDecoration = 'underline';
  if (f.color) e.style.color = f.color;
  // A picture paints only itself: what lies under it shows through its transparent parts.
  const ownBackground = !['edit', 'memo', 'grid', 'list', 'image'].includes(c.kind);
  if (c.color && ownBackground) e.style.backgroundColor = c.color;
  // A text box in the button face is one the user cannot type in (a read-only spinner, say).
  if ((c.kind === 'edit' || c.kind === 'memo') && c.color) e.dataset.color = c.color;
}

function place(e, c) {
  e.style.left = c.left + 'px';
  e.style.top = c.top + 'px';
  e.style.width = c.width + 'px';
  e.style.height = c.height + 'px';
}

function modifiers(ev) {
  return { ctrl: ev.ctrlKey || ev.metaKey, shift: ev.shiftKey, alt: ev.altKey };
}

// ---- drawing ----

function draw(scr, list, behindUser) {
  const keep = saveUserState();
  closePopup();
  afterDraw = [];
  const nodes = [];
  const top = list.length - 1;
  list.forEach((k, i) => {
    if (!k.el || !k.drawn) k.el = drawForm(k.data);
    else if (k.drawn !== k.data) k.el = updateForm(k.el, k.drawn, k.data);
    k.drawn = k.data;
    k.el.style.zIndex = String(10 + i);
    const blocked = !(i === top && !scr.dialog);
    const blocker = k.el.querySelector(':scope > .blocker');
    if (blocked && !blocker) k.el.appendChild(el('div', 'blocker'));
    if (!blocked && blocker) blocker.remove();
    nodes.push(k.el);
  });
  if (scr.dialog) nodes.push(...drawDialog(scr.dialog).childNodes);
  const same = nodes.length === screenEl.childNodes.length && nodes.every((n, i) => screenEl.childNodes[i] === n);
  if (!same) screenEl.replaceChildren(...nodes);
  for (const fn of afterDraw) fn();
  afterDraw = [];
  current = { forms: list.map((k) => k.data), dialog: scr.dialog };
  noticeEl.textContent = scr.notice || '';
  restoreUserState(keep, current, behindUser);
}

// A control's own description, without its children (what its element shows by itself).
function own(c) {
  const { children, changed, ...rest } = c;
  return JSON.stringify(rest);
}

// A changed form: its element kept when only some controls changed, and those redrawn.
function updateForm(formEl, old, f) {
  if (own(old) !== own(f) || !updateChildren(formEl, old, f, f)) return drawForm(f);
  return formEl;
}

// Brings the children of a drawn control (or form) from `old` to `c`; false when they are other
// controls altogether (the caller draws the parent again).
function updateChildren(parentEl, old, c, f) {
  const was = old.children || [], now = c.children || [];
  const kids = parentEl._kids || [];
  if (was.length !== now.length || kids.length !== now.length) return false;
  for (let i = 0; i < now.length; i++) if (was[i].name !== now[i].name || was[i].kind !== now[i].kind) return false;
  for (let i = 0; i < now.length; i++) {
    const o = was[i], n = now[i];
    let e = kids[i];
    if (own(o) === own(n)) {
      if (!updateChildren(e, o, n, f)) e = replaceControl(e, n, f);
    } else if (n.kind === 'grid' && gridFrame(o) === gridFrame(n)) {
      updateGrid(e, n, f);
      if (!updateChildren(e, o, n, f)) e = replaceControl(e, n, f);
    } else {
      e = replaceControl(e, n, f);
    }
    kids[i] = e;
  }
  return true;
}

function replaceControl(oldEl, c, f) {
  const e = drawControl(c, f);
  oldEl.replaceWith(e);
  return e;
}

function drawForm(f) {
  const form = el('div', 'form');
  form.dataset.form = f.name;
  form.dataset.class = f.class;
  if (f.topmost) form.dataset.active = 'true';
  if (f.modal) form.dataset.modal = 'true';
  const width = f.width + 2;
  let left = f.left, topPos = f.top;
  if (f.centered) {
    left = Math.max(0, Math.round((window.innerWidth - width) / 2));
    topPos = Math.max(0, Math.round((window.innerHeight - f.height - 40) / 2));
  }
  form.style.left = Math.max(0, left) + 'px';
  form.style.top = Math.max(0, topPos) + 'px';

  // A form without a border has no title bar either: its own controls close it.
  if (f.borderless) {
    form.dataset.borderless = 'true';
  } else {
    const bar = el('div', 'titlebar');
    bar.appendChild(el('span', '', stripHotkey(f.text))).dataset.caption = '';
    const close = el('button', 'close', '\u2715');
    close.title = 'Fechar';
    close.dataset.close = '';
    close.addEventListener('click', () => send({ action: 'close', form: f.name }));
    bar.appendChild(close);
    form.appendChild(bar);
  }

  const client = el('div', 'client');
  client.style.width = f.width + 'px';
  client.style.height = f.height + 'px';
  applyLook(client, f);
  drawChildren(client, f, f, form);
  form.appendChild(client);

  if (f.download) {
    const bar2 = el('div', 'formbar');
    const a = el('a', '', f.download.caption);
    a.href = '#';
    a.addEventListener('click', async (ev) => {
      ev.preventDefault();
      const save = el('a');
      save.href = await blobUrl(f.download.url);
      save.download = f.download.fileName;
      save.click();
    });
    a.dataset.action = 'save-pdf';
    bar2.appendChild(a);
    form.appendChild(bar2);
  }
  return form;
}

function drawControl(c, f) {
  const e = el('div', 'ctl ' + c.kind);
  e.dataset.name = c.name;
  e.dataset.class = c.class;
  e.dataset.visible = String(c.visible);
  e.dataset.enabled = String(c.enabled);
  if (c.focused) e.dataset.focused = 'true';
  if (c.readOnly) e.dataset.readonly = 'true';
  if (c.borderless) e.dataset.borderless = 'true';
  if (c.tabOrder >= 0) e.dataset.taborder = String(c.tabOrder);
  if (c.hint) e.title = c.hint;
  place(e, c);
  applyLook(e, c);
  const draw = DRAW[c.kind] || DRAW.panel;
  draw(e, c, f);
  if (c.menu) {
    e.addEventListener('contextmenu', (ev) => {
      ev.preventDefault();
      ev.stopPropagation();
      openPopup(ev.clientX, ev.clientY, c.menu, f);
    });
  }
  return e;
}

// Draws the children of `c` into `into`; `owner` (the control's element) keeps them in order.
function drawChildren(into, c, f, owner) {
  const kids = [];
  for (const child of c.children || []) kids.push(into.appendChild(drawControl(child, f)));
  (owner || into)._kids = kids;
}

function textInput(e, c, f, tag) {
  const input = document.createElement(tag);
  if (tag === 'input') input.type = c.password ? 'password' : 'text';
  input.value = c.text;
  input.readOnly = !!c.readOnly;
  input.disabled = !c.enabled;
  if (c.maxLength > 0) input.maxLength = c.maxLength;
  if (e.dataset.color) input.style.backgroundColor = e.dataset.color;
  input.dataset.sent = c.text;
  input.addEventListener('focus', () => {
    if (!restoring && !c.focused) send({ action: 'focus', form: f.name, control: c.name });
  });
  input.addEventListener('change', () => flushText(input));
  e.appendChild(input);
  return input;
}

// Sends what was typed into a text box, once.
function flushText(input) {
  const ctl = input.closest('.ctl');
  const form = input.closest('.form');
  if (!ctl || !form || input.value === input.dataset.sent) return;
  input.dataset.sent = input.value;
  send({ action: 'text', form: form.dataset.form, control: ctl.dataset.name, text: input.value });
}

const DRAW = {
  panel(e, c, f) {
    if (c.class === 'TToolBar' || !c.text) e.classList.add('plain');
    if (c.text && !(c.children || []).length) e.appendChild(el('span', '', stripHotkey(c.text)));
    drawChildren(e, c, f);
  },
  form(e, c, f) { drawChildren(e, c, f); },
  group(e, c, f) {
    e.appendChild(el('span', 'legend', stripHotkey(c.text)));
    drawChildren(e, c, f);
  },
  label(e, c) {
    e.textContent = stripHotkey(c.text);
    e.style.textAlign = c.align;
    // A label cut at its bounds shows its whole text as its hint.
    if (c.clip) {
      e.classList.add('clip');
      if (!c.hint) e.title = stripHotkey(c.text);
    }
  },
  bevel() {},
  button(e, c, f) {
    const b = el('button', '', stripHotkey(c.text));
    b.disabled = !c.enabled;
    b.type = 'button';
    if (c.default) e.dataset.default = 'true';
    if (c.down) e.dataset.down = 'true';
    b.addEventListener('click', (ev) => {
      ev.preventDefault();
      send({ action: 'click', form: f.name, control: c.name });
    });
    e.appendChild(b);
  },
  edit(e, c, f) { textInput(e, c, f, 'input'); },
  memo(e, c, f) { textInput(e, c, f, 'textarea'); },
  check(e, c, f) { toggle(e, c, f, 'checkbox'); },
  radio(e, c, f) { toggle(e, c, f, 'radio'); },
  radiogroup(e, c, f) {
    if (c.text) e.appendChild(el('span', 'legend', stripHotkey(c.text)));
    else e.dataset.uncaptioned = 'true';
    e.style.gridTemplateColumns = 'repeat(' + Math.max(1, c.columns || 1) + ', 1fr)';
    (c.items || []).forEach((text, i) => {
      const item = el('label');
      item.dataset.index = String(i);
      const r = document.createElement('input');
      r.type = 'radio';
      r.checked = i === c.itemIndex;
      r.disabled = !c.enabled;
      r.tabIndex = -1;
      item.appendChild(r);
      item.appendChild(el('span', '', stripHotkey(text)));
      item.addEventListener('click', (ev) => {
        ev.preventDefault();
        if (c.enabled && !c.readOnly) send({ action: 'choose', form: f.name, control: c.name, index: i });
      });
      e.appendChild(item);
    });
  },
  combo(e, c, f) {
    const input = textInput(e, c, f, 'input');
    if (!c.editable) input.readOnly = true;
    const drop = el('button', 'drop', '\u25bc');
    drop.type = 'button';
    drop.tabIndex = -1;
    drop.disabled = !c.enabled;
    e.appendChild(drop);
    const list = el('ul');
    (c.items || []).forEach((text, i) => {
      const li = el('li', '', text);
      li.dataset.index = String(i);
      if (i === c.itemIndex) li.dataset.selected = 'true';
      li.addEventListener('mousedown', (ev) => ev.preventDefault());
      li.addEventListener('click', (ev) => {
        ev.stopPropagation();
        e.classList.remove('open');
        send({ action: 'choose', form: f.name, control: c.name, index: i });
      });
      list.appendChild(li);
    });
    e.appendChild(list);
    const openClose = (ev) => {
      ev.stopPropagation();
      if (!c.enabled || c.readOnly) return;
      if (ev.currentTarget === input && c.editable) return;
      e.classList.toggle('open');
    };
    drop.addEventListener('click', openClose);
    input.addEventListener('click', openClose);
  },
  list(e, c, f) {
    const ul = el('ul');
    (c.items || []).forEach((text, i) => {
      const li = el('li', '', text);
      li.dataset.index = String(i);
      if (i === c.itemIndex) li.dataset.selected = 'true';
      li.addEventListener('click', () => send({ action: 'choose', form: f.name, control: c.name, index: i }));
      ul.appendChild(li);
    });
    e.appendChild(ul);
  },
  grid(e, c, f) { drawGrid(e, c, f); },
  pages(e, c, f) {
    const tabs = el('div', 'tabs');
    (c.tabs || []).forEach((t, i) => {
      if (!t.visible) return;
      const s = el('span', i === c.tabIndex ? 'active' : '', stripHotkey(t.caption));
      s.dataset.tab = String(i);
      s.addEventListener('click', () => send({ action: 'choose', form: f.name, control: c.name, index: i }));
      tabs.appendChild(s);
    });
    e.appendChild(tabs);
    const sheets = el('div', 'sheets');
    drawChildren(sheets, c, f, e);
    e.appendChild(sheets);
  },
  tab(e, c, f) {
    for (const p of ['left', 'top', 'width', 'height']) e.style[p] = '';
    drawChildren(e, c, f);
  },
  image(e, c) {
    if (!c.picture) return;
    const img = el('img');
    blobUrl(c.picture).then((u) => { img.src = u; }).catch(() => {});
    img.alt = c.name;
    if (c.page) img.dataset.page = String(c.page);
    e.appendChild(img);
  },
};

// ---- grids: the rows of the grid's window, a scroll bar over all its rows ----

const SCROLLBAR = 17;

// What a grid draws apart from its rows: a grid whose frame stays keeps its titles and columns.
function gridFrame(c) {
  const { children, changed, focused, grid, ...rest } = c;
  const { rows, topRow, rowCount, footer, ...frame } = grid;
  return JSON.stringify([rest, frame]);
}

function drawGrid(e, c, f) {
  const g = c.grid;
  const body = el('div', 'gridbody');
  const table = el('table');
  const cols = el('colgroup');
  const total = g.columns.reduce((sum, col) => sum + col.width, 0) || 1;
  for (const col of g.columns) {
    const ce = el('col');
    ce.style.width = g.autoWidth ? (100 * col.width / total) + '%' : col.width + 'px';
    cols.appendChild(ce);
  }
  // A fixed layout keeps the columns' own widths; wider than the grid, the body scrolls sideways.
  table.style.width = g.autoWidth ? '100%' : total + 'px';
  table.appendChild(cols);
  if (g.titles) {
    const head = el('thead');
    const tr = el('tr');
    tr.style.height = g.rowHeight + 'px';
    for (const col of g.columns) {
      const th = el('th', '', col.title);
      th.dataset.column = col.field;
      th.style.textAlign = col.titleAlign || col.align;
      th.title = col.title;
      th.addEventListener('click', () => send({ action: 'title', form: f.name, control: c.name, column: col.index }));
      tr.appendChild(th);
    }
    head.appendChild(tr);
    table.appendChild(head);
  }
  const tbody = el('tbody');
  table.appendChild(tbody);
  body.appendChild(table);
  const foot = el('table', 'gridfoot');
  foot.style.width = table.style.width;
  foot.appendChild(cols.cloneNode(true));
  body.appendChild(foot);
  const bar = el('div', 'vscroll');
  bar.dataset.scrollbar = '';
  bar.style.top = (g.titles ? g.rowHeight : 0) + 'px';
  const spacer = el('div');
  bar.appendChild(spacer);
  e.append(body, bar);
  Object.assign(e, { _body: body, _tbody: tbody, _foot: foot, _bar: bar, _spacer: spacer });

  // While the user drags the thumb, the page leaves it where the mouse puts it.
  bar.addEventListener('pointerdown', () => {
    e._dragging = true;
    document.addEventListener('pointerup', () => { e._dragging = false; }, { once: true });
  });
  bar.addEventListener('scroll', () => {
    const gg = e._grid;
    e._barSeen = bar.scrollTop;
    if (Math.abs(bar.scrollTop - e._barTop) < 1) return; // the page placed it
    requestScroll(e, f, c, Math.round(bar.scrollTop / gg.rowHeight));
  });
  body.addEventListener('wheel', (ev) => {
    if (Math.abs(ev.deltaY) <= Math.abs(ev.deltaX)) return; // sideways: the body scrolls itself
    ev.preventDefault();
    const notches = ev.deltaMode === 1 ? ev.deltaY / 3 : ev.deltaY / 100;
    const rows = Math.sign(notches) * Math.max(1, Math.round(Math.abs(notches) * 3));
    requestScroll(e, f, c, e._top + rows);
  }, { passive: false });
  e.tabIndex = 0;
  e.addEventListener('focus', () => {
    if (!restoring && !c.focused) send({ action: 'focus', form: f.name, control: c.name });
  });
  fillGrid(e, c, f);
}

// A grid whose frame stayed: its rows, marks and scroll bar from the new description.
function updateGrid(e, c, f) {
  // A move of the bar by the user whose scroll event has not come yet: this description is older
  // than that move, so the move wins and goes to the program. Read before the rows change, while the
  // layout is still clean.
  const bar = e._bar;
  const moved = e._barSeen !== undefined && Math.abs(bar.scrollTop - e._barSeen) >= 1 ? bar.scrollTop : null;
  if (c.focused) e.dataset.focused = 'true';
  else delete e.dataset.focused;
  e._tbody.replaceChildren();
  e._foot.replaceChildren(e._foot.firstChild);
  fillGrid(e, c, f, moved);
}

function fillGrid(e, c, f, moved = null) {
  const g = c.grid;
  e._grid = g;
  e._top = g.topRow;
  e.dataset.rows = String(g.rowCount);
  e.dataset.top = String(g.topRow);
  e.dataset.rowHeight = String(g.rowHeight);
  for (const row of g.rows) {
    const r = row.position;
    const tr = el('tr');
    tr.style.height = g.rowHeight + 'px';
    tr.dataset.row = String(r);
    if (row.current) tr.dataset.current = 'true';
    if (row.selected) tr.dataset.selected = 'true';
    row.cells.forEach((cell, k) => {
      const col = g.columns[k] || {};
      const td = el('td', '', cell.text);
      td.dataset.field = col.field;
      if (col.editor) editableCell(td, col, r, c, f);
      td.style.textAlign = col.align;
      if (cell.color) td.style.backgroundColor = cell.color;
      if (cell.textColor) td.style.color = cell.textColor;
      if (cell.bold) td.style.fontWeight = 'bold';
      tr.appendChild(td);
    });
    const rowInput = (ev, dbl) => {
      const k = ev.target.closest('td') ? ev.target.closest('td').cellIndex : -1;
      const col = k >= 0 && g.columns[k] ? g.columns[k].index : -1;
      send(Object.assign({ action: 'row', form: f.name, control: c.name, row: r, column: col, double: dbl }, modifiers(ev)));
    };
    tr.addEventListener('mousedown', (ev) => { if (ev.shiftKey || ev.ctrlKey) ev.preventDefault(); });
    tr.addEventListener('click', (ev) => { if (ev.detail < 2) rowInput(ev, false); });
    tr.addEventListener('dblclick', (ev) => rowInput(ev, true));
    e._tbody.appendChild(tr);
  }
  if (g.footer && g.footer.length) {
    const tr = el('tr');
    tr.style.height = g.rowHeight + 'px';
    g.footer.forEach((text, k) => {
      const td = el('td', '', text);
      td.dataset.field = (g.columns[k] || {}).field;
      td.style.textAlign = 'right';
      tr.appendChild(td);
    });
    e._foot.appendChild(tr);
  }
  const bar = e._bar;
  // The scroll bar spans every row: its thumb is where the window is.
  const barHeight = c.height - 4 - (g.titles ? g.rowHeight : 0);
  e._spacer.style.height = (barHeight + Math.max(0, g.rowCount - g.visibleRows) * g.rowHeight) + 'px';
  const want = g.topRow * g.rowHeight;
  afterDraw.push(() => {
    if (moved !== null) {
      if (bar.scrollTop !== moved) bar.scrollTop = moved;
      e._barTop = e._barSeen = bar.scrollTop;
      requestScroll(e, f, c, Math.round(moved / g.rowHeight));
      return;
    }
    e._barTop = want;
    if (bar.scrollTop !== want && !e._dragging) bar.scrollTop = want;
    e._barSeen = bar.scrollTop;
  });
}

// Scrolling asks the program for the rows from `top`; requests made within one frame go as one.
const scrollWanted = new Map();
function requestScroll(e, f, c, top) {
  const g = e._grid;
  top = Math.max(0, Math.min(top, Math.max(0, g.rowCount - g.visibleRows)));
  e._top = top;
  const key = f.name + '/' + c.name;
  const pending = scrollWanted.has(key);
  scrollWanted.set(key, top);
  if (pending) return;
  requestAnimationFrame(() => {
    const t = scrollWanted.get(key);
    scrollWanted.delete(key);
    send({ action: 'scroll', form: f.name, control: c.name, top: t });
  });
}

// A cell edited in place: a double click (or F2) types over a text cell, a click ticks a check-box
// cell, and a button cell shows its buttons.
function editableCell(td, col, r, c, f) {
  const cell = { action: 'cell', form: f.name, control: c.name, row: r, column: col.index };
  td.dataset.editor = col.editor;
  if (col.editor === 'check') {
    td.addEventListener('click', (ev) => {
      ev.stopPropagation();
      send(Object.assign({ editor: 'check' }, cell));
    });
    return;
  }
  if (col.editor === 'button') {
    (col.buttons || []).forEach((caption, i) => {
      const b = el('button', 'cellbutton', caption);
      b.type = 'button';
      b.tabIndex = -1;
      b.dataset.cellButton = String(i);
      b.addEventListener('click', (ev) => {
        ev.stopPropagation();
        send(Object.assign({ editor: 'button', button: i }, cell));
      });
      td.appendChild(b);
    });
  }
  td.addEventListener('dblclick', (ev) => {
    if (ev.target.tagName === 'BUTTON') return;
    ev.stopPropagation();
    const input = document.createElement('input');
    input.type = 'text';
    input.value = td.firstChild && td.firstChild.nodeType === 3 ? td.firstChild.nodeValue : '';
    input.className = 'celledit';
    let done = false;
    const finish = (commit) => {
      if (done) return;
      done = true;
      if (commit) send(Object.assign({ editor: 'text', text: input.value }, cell));
      input.remove();
    };
    input.addEventListener('keydown', (k) => {
      if (k.key === 'Enter' || k.key === 'Escape' || k.key === 'Tab') {
        k.preventDefault();
        k.stopPropagation();
        finish(k.key !== 'Escape');
      }
    });
    input.addEventListener('blur', () => finish(true));
    td.appendChild(input);
    input.focus();
    input.select();
  });
}

function toggle(e, c, f, type) {
  const label = el('label');
  const box = document.createElement('input');
  box.type = type;
  box.checked = c.checked === 1;
  box.indeterminate = c.checked === 2;
  box.disabled = !c.enabled;
  label.appendChild(box);
  label.appendChild(el('span', '', stripHotkey(c.text)));
  label.style.display = 'flex';
  label.style.alignItems = 'center';
  label.addEventListener('click', (ev) => {
    ev.preventDefault();
    if (c.enabled) send({ action: 'click', form: f.name, control: c.name });
  });
  e.appendChild(label);
}

// ---- popup menus ----

function openPopup(x, y, items, f) {
  closePopup();
  popupEl = el('div', 'popup');
  popupEl.dataset.popup = '';
  for (const item of items) {
    if (item.line) { popupEl.appendChild(el('hr')); continue; }
    const row = el('div');
    row.dataset.menuItem = item.name;
    row.dataset.enabled = String(item.enabled);
    row.appendChild(el('span', '', (item.checked ? '\u2713 ' : '') + item.caption));
    row.appendChild(el('span', 'shortcut', item.shortcut));
    row.addEventListener('click', () => {
      closePopup();
      if (item.enabled) send({ action: 'menu', form: f.name, item: item.name });
    });
    popupEl.appendChild(row);
  }
  popupEl.style.left = x + 'px';
  popupEl.style.top = y + 'px';
  document.body.appendChild(popupEl);
}

function closePopup() {
  if (popupEl) popupEl.remove();
  popupEl = null;
}

document.addEventListener('click', () => {
  closePopup();
  for (const open of document.querySelectorAll('.ctl.combo.open')) open.classList.remove('open');
});

// ---- message and input boxes ----

const BUTTON_TEXT = { OK: 'OK', Cancel: 'Cancelar', Yes: 'Sim', No: 'Não', Abort: 'Anular', Retry: 'Repetir',
  Ignore: 'Ignorar', All: 'Todos', NoToAll: 'Não para todos', YesToAll: 'Sim para todos', Help: 'Ajuda' };
const DIALOG_CAPTION = { warning: 'Aviso', error: 'Erro', information: 'Informação', confirmation: 'Confirmação', custom: 'KARVO' };
const DIALOG_ICON = { warning: '\u26a0', error: '\u2715', information: 'i', confirmation: '?', custom: '' };

function drawDialog(d) {
  const frag = document.createDocumentFragment();
  frag.appendChild(el('div', 'dialog-shade'));
  const box = el('div', 'dialog');
  box.dataset.dialog = d.kind;
  // A box of a kind takes its kind's caption in the page's language, as its buttons do.
  const caption = d.kind === 'message' && d.type !== 'custom' ? DIALOG_CAPTION[d.type] : d.caption;
  box.appendChild(el('div', 'titlebar', caption)).dataset.caption = '';
  const body = el('div', 'body');
  const buttons = el('div', 'buttons');
  if (d.kind === 'message') {
    box.dataset.text = d.text;
    if (DIALOG_ICON[d.type]) body.appendChild(el('div', 'icon ' + d.type, DIALOG_ICON[d.type]));
    body.appendChild(el('div', 'text', d.text));
    for (const name of d.buttons) {
      const b = el('button', '', BUTTON_TEXT[name] || name);
      b.type = 'button';
      b.dataset.button = name;
      b.addEventListener('click', () => send({ action: 'answer', button: name }));
      buttons.appendChild(b);
    }
  } else {
    const col = el('div');
    col.style.flex = '1';
    col.appendChild(el('div', 'text', d.prompt));
    const input = document.createElement('input');
    input.type = 'text';
    input.value = d.value;
    input.dataset.dialogInput = '';
    col.appendChild(input);
    body.appendChild(col);
    const answer = (ok) => send({ action: 'input', ok, text: input.value });
    for (const [name, ok] of [['OK', true], ['Cancel', false]]) {
      const b = el('button', '', BUTTON_TEXT[name]);
      b.type = 'button';
      b.dataset.button = name;
      b.addEventListener('click', () => answer(ok));
      buttons.appendChild(b);
    }
    input.addEventListener('keydown', (ev) => {
      if (ev.key === 'Enter' || ev.key === 'Escape') {
        ev.preventDefault();
        ev.stopPropagation();
        answer(ev.key === 'Enter');
      }
    });
  }
  box.appendChild(body);
  box.appendChild(buttons);
  frag.appendChild(box);
  return frag;
}

// ---- keeping what the user is doing across a redraw ----

function scrollKey(g) {
  const form = g.closest('.form');
  const ctl = g.closest('.ctl');
  return (form ? form.dataset.form : '') + '/' + (ctl ? ctl.dataset.name : '');
}

function saveUserState() {
  const keep = { scroll: new Map(), focus: null, typing: null, openCombos: [] };
  for (const g of screenEl.querySelectorAll('.ctl.grid > .gridbody, .ctl.list, .form > .client')) {
    keep.scroll.set(scrollKey(g), [g.scrollTop, g.scrollLeft]);
  }
  // A drop-down list the user opened stays open when its combo is drawn again (the click that opened
  // it also focuses the combo, and that focus comes back as a change of the combo).
  for (const c of screenEl.querySelectorAll('.ctl.combo.open')) {
    keep.openCombos.push([c.closest('.form').dataset.form, c.dataset.name]);
  }
  const a = document.activeElement;
  const ctl = a && a.closest('.ctl'), form = a && a.closest('.form');
  if (ctl && form) keep.focus = { form: form.dataset.form, name: ctl.dataset.name };
  if (ctl && form && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA') && a.type !== 'checkbox' && a.type !== 'radio') {
    keep.typing = {
      form: keep.focus.form,
      name: keep.focus.name,
      value: a.value,
      sent: a.dataset.sent,
      start: a.selectionStart,
      end: a.selectionEnd,
    };
  }
  return keep;
}

function restoreUserState(keep, scr, behindUser) {
  for (const g of screenEl.querySelectorAll('.ctl.grid > .gridbody, .ctl.list, .form > .client')) {
    const s = keep.scroll.get(scrollKey(g));
    if (s) [g.scrollTop, g.scrollLeft] = s;
  }
  for (const [form, name] of keep.openCombos) {
    const c = screenEl.querySelector(`.form[data-form="${CSS.escape(form)}"] .ctl.combo[data-name="${CSS.escape(name)}"]`);
    if (c && !c.querySelector('.drop').disabled) c.classList.add('open');
  }
  if (scr.dialog) {
    const target = document.querySelector('[data-dialog="input"] input') ||
      document.querySelector('[data-dialog] [data-button]');
    if (target) target.focus();
    return;
  }
  const top = scr.forms[scr.forms.length - 1];
  if (!top) return;
  // A screen behind the user's last input does not know where the user went since: the user's
  // focus stays, on the topmost form.
  const name = behindUser && keep.focus && keep.focus.form === top.name ? keep.focus.name : top.focusedControl;
  if (!name) return;
  const ctl = screenEl.querySelector('.form[data-active="true"] .ctl[data-name="' + CSS.escape(name) + '"]');
  if (!ctl) return;
  const target = ctl.querySelector('input[type="text"], input[type="password"], textarea, button, input') || ctl;
  restoring = true;
  try {
    target.focus({ preventScroll: true });
    const t = keep.typing;
    if (t && t.form === top.name && t.name === name && t.value !== t.sent && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA')) {
      // Typing the program has not seen yet survives the redraw.
      target.value = t.value;
      if (t.start !== null) target.setSelectionRange(t.start, t.end);
    }
  } finally {
    restoring = false;
  }
}

// ---- keys ----

// Keys the forms react to; the rest stay with the browser's text boxes.
function forwardKey(ev) {
  const k = ev.key;
  const inText = ev.target.tagName === 'INPUT' || ev.target.tagName === 'TEXTAREA';
  // A read-only memo has no use for Enter and arrows: they go to the form, as on the desktop.
  const inMemo = ev.target.tagName === 'TEXTAREA' && !ev.target.readOnly;
  const ctrl = ev.ctrlKey || ev.metaKey;
  if (k === 'Tab' || k === 'Escape' || k === 'Insert' || /^F\d{1,2}$/.test(k)) return true;
  // A focused button takes Enter itself and clicks, as on the desktop.
  if (k === 'Enter' && ev.target.tagName === 'BUTTON' && !ctrl && !ev.altKey) return false;
  if (k === 'Enter') return !inMemo || ctrl || ev.altKey;
  if (k === 'ArrowUp' || k === 'ArrowDown' || k === 'PageUp' || k === 'PageDown') return !inMemo;
  if (k === 'ArrowLeft' || k === 'ArrowRight' || k === 'Home' || k === 'End') return !inText;
  if (k === 'Delete') return ctrl || !inText;
  if (ctrl && k.length === 1) return !(inText && 'acvxzy'.includes(k.toLowerCase()));
  return false;
}

document.addEventListener('keydown', (ev) => {
  if (!current || ev.isComposing) return;
  if (current.dialog) {
    if (ev.key === 'Enter' || ev.key === 'Escape') {
      ev.preventDefault();
      send({ action: 'key', key: ev.key });
    }
    return;
  }
  if (!forwardKey(ev)) return;
  const top = current.forms[current.forms.length - 1];
  if (!top) return;
  ev.preventDefault();
  if (ev.target.tagName === 'INPUT' || ev.target.tagName === 'TEXTAREA') flushText(ev.target);
  send(Object.assign({ action: 'key', form: top.name, key: ev.key.length === 1 ? ev.key.toLowerCase() : ev.key }, modifiers(ev)));
});

poll();
