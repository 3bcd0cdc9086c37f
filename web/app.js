// The page: it asks the program's core (WebAssembly, the command line's own
// code) for the same records `horalux … --formato json` writes, and lays
// them out. Every figure on the page is a field of a record; the page
// computes none. The request is in the address, so a link opens the same
// answer.
'use strict';

const PLACE_KEY = 'horalux.lugar';
const PAGES = ['ahora', 'dia', 'cuando', 'semana', 'ano', 'lugar'];
const METHOD_NAMES = {R: 'Ramas', T: 'Troncos', F: 'Fei Teng Ba Fa', L: 'Ling Gui Ba Fa'};
// The Spanish words of the columns cuando's record names.
const COLUMN_WORDS = {principal: 'principal', alternative: 'alternativo', mother: 'madre', son: 'hijo',
  opening: 'apertura', coupled: 'acoplado', intergeneration: 'intergeneración'};

let core = null;
let places = null;
let minuteTimer = 0;

// --- the core ----------------------------------------------------------

// The command line's answer to `words`: {status, out, err}.
function run(words) {
  const request = JSON.stringify(words);
  const size = core.lengthBytesUTF8(request) + 1;
  const at = core._malloc(size);
  core.stringToUTF8(request, at, size);
  const answer = core._horalux_web_run(at);
  core._free(at);
  return JSON.parse(core.UTF8ToString(answer));
}

// The message of a refusal as the command line writes it, without the
// program's name in front and with its continued lines joined.
function messageOf(answer) {
  const text = answer.err.replace(/^horalux( [a-z]+)?: /, '');
  return text.split('\n').map((line) => line.trim()).filter((line) => line).join(' ');
}

// The JSON record of `words`, or a thrown Refusal with the message.
class Refusal extends Error {}
function record(words) {
  const answer = run([...words, '--formato', 'json']);
  if (answer.status !== 0) throw new Refusal(messageOf(answer));
  return JSON.parse(answer.out);
}

// --- the request in the address ---------------------------------------

function params() {
  return new URLSearchParams(location.search);
}

// The place of the address, else the one remembered on the device.
function placeParams(from) {
  const p = from || params();
  const place = {};
  for (const key of ['loc', 'lugar', 'zona']) {
    if (p.get(key)) place[key] = p.get(key);
  }
  if (Object.keys(place).length) return place;
  try {
    const saved = JSON.parse(localStorage.getItem(PLACE_KEY) || '{}');
    for (const key of ['loc', 'lugar', 'zona']) {
      if (typeof saved[key] === 'string' && saved[key]) place[key] = saved[key];
    }
  } catch (e) { /* nothing remembered */ }
  return place;
}

// The place as the command line's words.
function placeWords(place) {
  if (place.loc) return [place.loc];
  const words = [];
  if (place.lugar) words.push('--lugar=' + place.lugar);
  if (place.zona) words.push('--zona=' + place.zona);
  return words;
}

// The address of `page` with `values` and the current place.
function addressOf(page, values, place) {
  const p = new URLSearchParams();
  p.set('p', page);
  for (const [key, value] of Object.entries(values || {})) {
    if (value !== undefined && value !== null && value !== '') p.set(key, value);
  }
  for (const [key, value] of Object.entries(place || placeParams())) p.set(key, value);
  return '?' + p.toString();
}

// Words of a typed date: one word (31/12/2024, hoy) or three (31 12 2024).
function dateWords(text) {
  return text.trim().split(/\s+/).filter((w) => w);
}

// --- building the page -------------------------------------------------

function el(tag, attributes, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes || {})) {
    if (value === false || value === null || value === undefined) continue;
    if (key === 'class') node.className = value;
    else if (key === 'text') node.textContent = value;
    else node.setAttribute(key, value === true ? '' : value);
  }
  for (const child of children.flat()) {
    if (child === null || child === undefined || child === false) continue;
    node.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
  return node;
}

// Two digits and the rest of an ISO moment as people read it:
// "2024-12-31T10:15:00-05:00" -> "31/12/2024 10:15".
function isoDate(iso) {
  const m = /^(-?\d+)-(\d\d)-(\d\d)/.exec(iso);
  return m ? `${m[3]}/${m[2]}/${m[1]}` : iso;
}
function isoTime(iso) {
  const m = /T(\d\d:\d\d)/.exec(iso);
  return m ? m[1] : iso;
}
function isoZone(iso) {
  // A mean time's offset runs to the second (Havana's before 1925: -05:29:28).
  const m = /T[\d:]+(Z|[+-]\d\d:\d\d(?::\d\d)?)$/.exec(iso);
  return m ? (m[1] === 'Z' ? 'UTC' : 'UTC' + m[1].replace(/:00$/, '').replace(/^([+-])0/, '$1')) : '';
}
function dateText(d) {
  return `${String(d.day).padStart(2, '0')}/${String(d.month).padStart(2, '0')}/${d.year}`;
}
function branchText(b) {
  return b ? `${b.number} ${b.name}` : '';
}

function field(id, label, attributes, hint) {
  const input = el('input', Object.assign({id, name: id, 'aria-describedby': `${id}-error`}, attributes));
  return el('div', {class: 'field'},
    el('label', {for: id, text: label}),
    input,
    hint ? el('p', {class: 'hint', text: hint}) : null,
    el('p', {class: 'error', id: `${id}-error`, role: 'alert', hidden: true}));
}

// The tables asked (--metodos), in the address as `metodos`.
function methodsField(p) {
  return field('metodos', 'Tablas (R T F L)', {value: p.get('metodos') || '', autocomplete: 'off',
    autocapitalize: 'characters', placeholder: 'RTFL'});
}
function methodWords(p, otherwise) {
  const chosen = (p.get('metodos') || '').trim();
  return chosen ? ['--metodos', chosen] : (otherwise ? ['--metodos', otherwise] : []);
}

function showError(id, message) {
  const node = document.getElementById(`${id}-error`) || document.getElementById('place-error');
  node.textContent = message;
  node.hidden = false;
  const input = document.getElementById(id);
  if (input) input.setAttribute('aria-invalid', 'true');
}

// Which field a refusal is about, from the option or word it names.
function fieldOfMessage(message, fields) {
  if (/--zona|--lugar|zona horaria|longitud|localidad/i.test(message)) return 'place';
  if (fields.includes('punto') && /punto/i.test(message)) return 'punto';
  if (fields.includes('hora') && /--hora|hora /i.test(message)) return 'hora';
  if (fields.includes('cantidad') && /--cantidad/.test(message)) return 'cantidad';
  if (fields.includes('metodos') && /--metodos/.test(message)) return 'metodos';
  return fields[0];
}

function refuse(message, fields) {
  const which = fieldOfMessage(message, fields);
  if (which === 'place' && !document.getElementById('lon')) {
    showError('place', message);
  } else {
    showError(which === 'place' ? 'zona' : which, message);
  }
}

function form(page, fields, button, extra) {
  const f = el('form', {class: 'request', method: 'get', action: './'},
    el('input', {type: 'hidden', name: 'p', value: page}),
    fields, el('button', {type: 'submit', text: button}), extra);
  f.addEventListener('submit', (event) => {
    event.preventDefault();
    const values = {};
    for (const input of f.querySelectorAll('input[name]:not([type=hidden]), select[name]')) {
      if (input.type === 'checkbox') { if (input.checked) values[input.name] = input.value; } else values[input.name] = input.value;
    }
    navigate(addressOf(page, values));
  });
  return f;
}

function navigate(address) {
  history.pushState(null, '', address);
  render();
}

// The horary wheel: the twelve double hours from the rows of a day's table
// (23-1 at the top, clockwise), the one in force hatched, and a hand at the
// minute of the hour in force.
function wheel(rows, current, minuteOf120) {
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('viewBox', '-110 -110 220 220');
  svg.setAttribute('class', 'wheel');
  svg.setAttribute('role', 'img');
  const add = (parent, tag, attrs, text) => {
    const node = document.createElementNS(ns, tag);
    for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, v);
    if (text !== undefined) node.textContent = text;
    parent.append(node);
    return node;
  };
  const defs = add(svg, 'defs', {});
  const pattern = add(defs, 'pattern', {id: 'hatch', width: 6, height: 6, patternUnits: 'userSpaceOnUse', patternTransform: 'rotate(45)'});
  add(pattern, 'rect', {width: 6, height: 6, fill: '#f6e3dd'});
  add(pattern, 'line', {x1: 0, y1: 0, x2: 0, y2: 6, stroke: '#b04a3a', 'stroke-width': 1.6});
  const point = (r, turn) => [r * Math.sin(2 * Math.PI * turn), -r * Math.cos(2 * Math.PI * turn)];
  rows.forEach((row, k) => {
    const [x1, y1] = point(100, (k - 0.5) / 12);
    const [x2, y2] = point(100, (k + 0.5) / 12);
    const hatched = current === k + 1;
    add(svg, 'path', {d: `M0 0 L${x1} ${y1} A100 100 0 0 1 ${x2} ${y2} Z`,
      fill: hatched ? 'url(#hatch)' : (k % 2 ? '#ffffff' : '#f4efe4'), stroke: '#5a4a3a', 'stroke-width': 0.8});
  });
  // The hand under the names, which keep a halo of paper to stay readable.
  if (current) {
    const [hx, hy] = point(96, (current - 1 - 0.5 + minuteOf120 / 120) / 12);
    add(svg, 'line', {x1: 0, y1: 0, x2: hx, y2: hy, stroke: '#1a1a1a', 'stroke-width': 2.5, 'stroke-linecap': 'round', class: 'hand'});
  }
  rows.forEach((row, k) => {
    const [tx, ty] = point(80, k / 12);
    add(svg, 'text', {x: tx, y: ty - 3, 'text-anchor': 'middle', class: 'wheel-branch'}, row.branch.name);
    add(svg, 'text', {x: tx, y: ty + 8, 'text-anchor': 'middle', class: 'wheel-hours'}, row.civilHours.trim());
    const [mx, my] = point(52, k / 12);
    add(svg, 'text', {x: mx, y: my + 4, 'text-anchor': 'middle', class: 'wheel-meridian'}, row.principalMeridian);
  });
  add(svg, 'circle', {r: 4, fill: '#1a1a1a'});
  const title = document.createElementNS(ns, 'title');
  title.textContent = current ? `Reloj horario: la hora doble ${rows[current - 1].civilHours.trim()} (${rows[current - 1].branch.name}) en vigor` : 'Reloj horario del día';
  svg.prepend(title);
  return svg;
}

function basicData(b) {
  const row = (label, value) => [el('dt', {text: label}), el('dd', {text: value})];
  const terms = b.firstTerm.number === b.lastTerm.number
    ? `${b.firstTerm.number} ${b.firstTerm.name}`
    : `${b.firstTerm.number} ${b.firstTerm.name} → ${b.lastTerm.number} ${b.lastTerm.name}`;
  const e = b.energies;
  return el('section', {class: 'card basic', 'aria-labelledby': 'basic-title'},
    el('h2', {id: 'basic-title', text: 'Datos Básicos'}),
    el('dl', {class: 'pairs'},
      row('Fase del ciclo de 12 años', b.twelveYearPhase),
      row('Fase del ciclo de 60 años', b.sixtyYearPhase),
      row('Año', `de la ${b.animal} (rama ${branchText(b.yearBranch)}, tronco ${branchText(b.yearStem)})`),
      row('Día', `${b.dayBranch.name}-${b.dayStem.name}, día ${b.dayNumber} del ciclo ${b.cycleNumber} (rama ${b.dayBranch.number}, tronco ${b.dayStem.number})`),
      row('Energía', terms + (b.changeDay ? ' (día de cambio)' : '')),
      row('Meridianos de guardia', b.meridians.map((m) => `${m.meridian} ${m.hours}`).join(' · ')),
      row('δt', `${b.correctionMinutes} min.`),
      e ? row('Año', `tronco ${e.stemPolarity}, rama ${e.branchPolarity}; ${e.stemElement} y ${e.branchElement}: ${e.verdict}`) : null,
      e ? row('Energía Celeste', `${e.climate}, nivel ${e.energyLevel}`) : null,
      b.sky ? row('Cielo real', b.sky.agrees ? 'coincide' : `energía ${b.sky.firstTerm.number} ${b.sky.firstTerm.name}${b.sky.changeDay ? ' (día de cambio)' : ''}${b.sky.lessCertain ? ', menos cierto' : ''}`) : null));
}

function clockCell(row) {
  if (!row.clock) return el('td');
  return el('td', {class: 'clock'}, el('span', {text: isoTime(row.clock.start.iso) + '–'}),
    el('span', {text: isoTime(row.clock.end.iso)}), row.clock.clockChange ? el('abbr', {title: 'El reloj cambia en esta fila', text: ' *'}) : null);
}

// The columns of each table's rows.
const COLUMNS = {
  R: [['Merid.', 'Meridiano principal', (r) => r.principalMeridian], ['Madre', 'Meridiano madre', (r) => r.motherPoint],
    ['Hijo', 'Meridiano hijo', (r) => r.sonPoint]],
  T: [['Princ.', 'Punto principal', (r) => r.principalPoint], ['Altern.', 'Punto alternativo', (r) => r.alternativePoint]],
  F: [['Punto', 'Punto', (r) => r.point]],
  L: [['Suma', 'Suma / divisor y resto', (r) => `${r.total}/${r.divisor} r${r.remainder}`],
    ['Apert.', 'Punto de apertura', (r) => r.openingPoint], ['Acopl.', 'Punto acoplado', (r) => r.coupledPoint]],
};

function methodTable(t, current) {
  const columns = COLUMNS[t.method] || [];
  const notes = (t.lines || []).slice(2 + t.rows.length).map((l) => l.trim()).filter((l) => l);
  return el('section', {class: 'card table', 'data-method': t.method},
    el('h3', {text: t.title}),
    el('table', {},
      el('thead', {}, el('tr', {}, el('th', {scope: 'col', text: 'Reloj'}), el('th', {scope: 'col', text: 'Hora'}),
        el('th', {scope: 'col', text: 'Rama'}), t.rows[0] && t.rows[0].stem ? el('th', {scope: 'col', text: 'Tronco'}) : null,
        columns.map(([name, full]) => el('th', {scope: 'col'}, name === full ? name : el('abbr', {title: full, text: name}))))),
      el('tbody', {}, t.rows.map((r, k) => el('tr', {class: current === k + 1 ? 'now' : null},
        clockCell(r), el('td', {text: r.civilHours.trim()}), el('td', {text: branchText(r.branch)}),
        r.stem ? el('td', {text: branchText(r.stem)}) : null,
        columns.map(([, , value]) => el('td', {class: 'pt', text: value(r) || ''})))))),
    notes.length ? el('ul', {class: 'notes'}, notes.map((n) => el('li', {text: n}))) : null);
}

function intergeneration(list) {
  if (!list || !list.length) return null;
  return el('section', {class: 'card inter-card'}, el('h3', {text: 'Intergeneración'}),
    el('div', {class: 'inter-list'}, list.map((i) => el('div', {class: 'inter'}, el('h4', {text: `Rama ${branchText(i.branch)} · meridiano ${i.meridian}`}),
      el('ul', {class: 'fifths'}, i.intervals.map((v) => el('li', {}, el('span', {class: 'min', text: `${v.minutes} min`}), ' ', el('span', {class: 'pt', text: v.point}))))))));
}

function placeLabel(locality) {
  if (!locality) return '';
  return locality.number ? `${locality.number} ${locality.name}` : `${locality.name}`;
}

// --- the pages ---------------------------------------------------------

function pageAhora(main, p, place) {
  const fixed = p.get('fecha') || p.get('hora');
  const words = ['ahora', ...placeWords(place)];
  if (p.get('fecha')) words.push('--fecha', p.get('fecha'));
  if (p.get('hora')) words.push('--hora=' + p.get('hora'));
  if (p.get('segunda')) words.push('--segunda');
  words.push(...methodWords(p));
  const f = form('ahora', [
    field('fecha', 'Otra fecha (si no, hoy)', {value: p.get('fecha') || '', inputmode: 'text', autocomplete: 'off', placeholder: '31/12/2024'}),
    field('hora', 'Otra hora del reloj del lugar', {value: p.get('hora') || '', placeholder: '10:15', autocomplete: 'off'}),
    el('label', {class: 'check'}, el('input', {type: 'checkbox', name: 'segunda', value: '1', checked: p.get('segunda') ? true : null}),
      ' la segunda vez, si el reloj repite esa hora'),
    methodsField(p),
  ], 'Ver esa hora');
  const details = el('details', {class: 'other', open: fixed ? true : null}, el('summary', {text: 'Otra fecha u hora'}), f);
  let h;
  try {
    h = record(words);
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    main.append(el('h1', {text: 'Ahora'}), details);
    details.open = true;
    refuse(error.message, ['fecha', 'hora', 'metodos']);
    return;
  }
  const day = record(['informe', dateText(h.tablesDate), ...placeWords(place), '--metodos', 'R', '--reloj', '--sin-efemerides']);
  const dh = h.doubleHour;
  const r = h.rows;
  const rowLine = (method, parts) => el('li', {'data-method': method}, el('span', {class: 'method', text: METHOD_NAMES[method]}), ' ', parts);
  const pt = (label, value) => [el('span', {class: 'lbl', text: label + ' '}), el('span', {class: 'pt', text: value}), ' '];
  main.append(
    el('h1', {text: 'Ahora'}),
    el('section', {class: 'card now-card', 'aria-live': 'polite'},
      el('p', {class: 'clock-now'}, el('span', {class: 'big', id: 'clock', text: isoTime(h.wallClock.iso)}), ' ',
        el('span', {text: `${isoDate(h.wallClock.iso)} · ${isoZone(h.wallClock.iso)}, ${h.wallClock.daylightSaving ? 'horario de verano' : 'hora normal'}`})),
      el('p', {class: 'double-hour'}, 'Hora doble ', el('strong', {id: 'double-hour', text: dh.civilHours.trim()}),
        ' · rama ', el('strong', {id: 'branch', text: branchText(dh.branch)})),
      el('p', {}, 'Minuto ', el('strong', {id: 'minute', text: String(dh.minutesSinceStart)}), ' de 120 · hasta las ',
        el('strong', {id: 'until', text: isoTime(h.doubleHourEnds)})),
      el('p', {}, 'Después: ', el('strong', {id: 'next', text: `${h.nextDoubleHour.civilHours.trim()} (${branchText(h.nextDoubleHour.branch)})`}),
        ' desde las ', el('strong', {id: 'next-start', text: isoTime(h.nextDoubleHour.clockStart.iso)})),
      el('p', {class: 'small'}, `Tablas del ${dateText(h.tablesDate)} · hora tabulada ${isoTime(h.tabulatedTime)}`)),
    el('div', {class: 'split'},
      el('section', {class: 'card'}, el('h2', {text: 'En vigor'}),
        el('ul', {class: 'in-force'},
          r.R ? rowLine('R', pt('principal', r.R.principalMeridian).concat(pt('madre', r.R.motherPoint), pt('hijo', r.R.sonPoint))) : null,
          r.T ? rowLine('T', pt('principal', r.T.principalPoint).concat(pt('alternativo', r.T.alternativePoint))) : null,
          r.F ? rowLine('F', pt('punto', r.F.point)) : null,
          r.L ? rowLine('L', pt('apertura', r.L.openingPoint).concat(pt('acoplado', r.L.coupledPoint))) : null,
          h.intergeneration ? el('li', {'data-method': 'I'}, el('span', {class: 'method', text: 'Intergeneración'}), ' ',
            pt(`quinto ${h.intergeneration.fifth} (${h.intergeneration.interval} min)`, h.intergeneration.point)) : null)),
      wheel(day.tables[0].rows, dh.row, dh.minutesSinceStart)),
    basicData(h.basicData),
    h.trueSun ? el('p', {class: 'small'}, `Sol verdadero: ${isoTime(h.trueSun.solarTime)} (ecuación del tiempo ${h.equationOfTimeMinutes.toFixed(1)} min), hora doble ${h.trueSun.doubleHour.civilHours.trim()}`) : null,
    details);
  if (!fixed) {
    // Moves on at the next minute of the clock, without reloading.
    clearTimeout(minuteTimer);
    minuteTimer = setTimeout(moveOn, 60000 - (Date.now() % 60000) + 50);
  }
}

// The next minute of Ahora: the answer laid out again, the form kept as the
// user left it (what is typed there, the focus and the caret).
function moveOn() {
  const p = params().get('p');
  if (p && p !== 'ahora') return;
  const kept = document.querySelector('#main details.other');
  const focused = document.activeElement;
  const caret = focused && focused.id && typeof focused.selectionStart === 'number'
    ? [focused.id, focused.selectionStart, focused.selectionEnd] : focused && focused.id ? [focused.id] : null;
  render();
  const fresh = document.querySelector('#main details.other');
  if (kept && fresh) fresh.replaceWith(kept);
  if (caret) {
    const again = document.getElementById(caret[0]);
    if (again) {
      again.focus();
      if (caret.length === 3) again.setSelectionRange(caret[1], caret[2]);
    }
  }
}

function pageDia(main, p, place) {
  const fecha = p.get('fecha') || 'hoy';
  const inter = p.get('inter') || '';
  const picker = el('input', {type: 'date', id: 'picker', 'aria-label': 'Elegir la fecha en el calendario'});
  const f = form('dia', [
    el('div', {class: 'field'},
      el('label', {for: 'fecha', text: 'Fecha'}),
      el('div', {class: 'row'}, el('input', {id: 'fecha', name: 'fecha', value: fecha, autocomplete: 'off', 'aria-describedby': 'fecha-error fecha-hint'}), picker),
      el('p', {class: 'hint', id: 'fecha-hint', text: '31/12/2024, 31 12 2024, 2024-12-31, hoy, mañana'}),
      el('p', {class: 'error', id: 'fecha-error', role: 'alert', hidden: true})),
    field('inter', 'Intergeneración de las ramas (1 a 12)', {value: inter, autocomplete: 'off', placeholder: '1 6'}),
    methodsField(p),
  ], 'Ver el día', el('button', {type: 'button', class: 'print', text: 'Imprimir'}));
  picker.addEventListener('change', () => { if (picker.value) f.querySelector('#fecha').value = picker.value; });
  f.querySelector('.print').addEventListener('click', () => window.print());
  main.append(el('h1', {text: 'Día'}), f);
  const words = ['informe', ...dateWords(fecha), ...placeWords(place), ...methodWords(p, 'RTFL'), '--reloj'];
  const branches = inter.trim().split(/[\s,]+/).filter((w) => w);
  if (branches.length) words.push('--intergeneracion', ...branches);
  let d;
  try {
    d = record(words);
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    refuse(error.message, branches.length && /intergeneraci/.test(error.message) ? ['inter'] : ['fecha', 'metodos']);
    return;
  }
  // The wheel names each double hour's principal meridian: the table of the branches.
  const branchTable = d.tables.find((t) => t.method === 'R') ||
    record(['informe', ...dateWords(fecha), ...placeWords(place), '--metodos', 'R', '--reloj', '--sin-efemerides']).tables[0];
  main.append(el('section', {class: 'sheet', id: 'sheet'},
    el('h2', {class: 'sheet-title', text: `${dateText(d.date)} · ${placeLabel(d.locality)}`}),
    el('div', {class: 'split'}, basicData(d.basicData), wheel(branchTable.rows, 0, 0)),
    el('div', {class: 'tables'}, d.tables.map((t) => methodTable(t, 0))),
    intergeneration(d.intergeneration),
    d.trueSun ? el('p', {class: 'small'}, `Ecuación del tiempo: ${d.trueSun.equationOfTimeMinutes.toFixed(1)} min a las ${d.trueSun.at}`) : null));
}

function pageCuando(main, p, place) {
  const punto = p.get('punto') || '';
  const f = form('cuando', [
    field('punto', 'Punto', {value: punto, autocomplete: 'off', autocapitalize: 'none', placeholder: 'IG 4, Hegu, LI4, pulmón 7'}),
    field('desde', 'Desde la fecha (si no, hoy)', {value: p.get('desde') || '', autocomplete: 'off', placeholder: '31/12/2024'}),
    field('hora', 'Desde la hora del reloj del lugar', {value: p.get('hora') || '', autocomplete: 'off', placeholder: '10:15'}),
    field('cantidad', 'Cuántas aperturas', {value: p.get('cantidad') || '5', inputmode: 'numeric', autocomplete: 'off'}),
    methodsField(p),
  ], 'Buscar');
  main.append(el('h1', {text: 'Cuándo'}), f);
  if (!punto) return;
  const words = ['cuando', punto, ...placeWords(place)];
  if (p.get('desde')) words.push('--desde', ...dateWords(p.get('desde')));
  if (p.get('hora')) words.push('--hora=' + p.get('hora'));
  if (p.get('cantidad')) words.push('--cantidad=' + p.get('cantidad'));
  words.push(...methodWords(p));
  let c;
  try {
    c = record(words);
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    refuse(error.message, ['punto', 'desde', 'hora', 'cantidad', 'metodos'].filter((k) => k !== 'desde' || !/--hora|--cantidad|punto/.test(error.message)));
    return;
  }
  const pointName = `${c.point.code}${c.point.pinyin ? ' · ' + c.point.pinyin : ''} (${c.point.meridianName} ${c.point.number})`;
  main.append(el('section', {class: 'card'},
    el('h2', {id: 'point', text: pointName}),
    c.point.readingNote ? el('p', {class: 'small', text: c.point.readingNote}) : null,
    el('p', {class: 'small', text: `Desde ${isoDate(c.from.clock.iso)} ${isoTime(c.from.clock.iso)} (${isoZone(c.from.clock.iso)}) · ${c.found} de ${c.count} en ${c.searchedDays} días`}),
    c.found ? el('ol', {class: 'openings'}, c.openings.map((o) => el('li', {},
      el('p', {class: 'when'}, el('strong', {text: `${isoDate(o.clockStart.iso)} ${isoTime(o.clockStart.iso)}–${isoTime(o.clockEnd.iso)}`}), ` ${isoZone(o.clockStart.iso)}`),
      el('p', {}, el('span', {class: 'method', text: o.methodName}), ` · ${COLUMN_WORDS[o.column] || o.column} · `, el('span', {class: 'pt', text: o.text}),
        ` · rama ${branchText(o.branch)}${o.fifth ? ` · quinto ${o.fifth}` : ''} · tablas del ${dateText(o.tablesDate)}`),
      o.markNote ? el('p', {class: 'small', text: o.markNote}) : null))) : el('p', {text: 'Ninguna apertura en el plazo buscado.'})));
}

function pageSemana(main, p, place) {
  const fecha = p.get('fecha') || 'hoy';
  main.append(el('h1', {text: 'Semana'}), form('semana', [
    field('fecha', 'Desde la fecha', {value: fecha, autocomplete: 'off', placeholder: '31/12/2024'}),
    methodsField(p),
  ], 'Ver la semana'));
  let w;
  try {
    w = record(['semana', ...dateWords(fecha), ...placeWords(place), ...methodWords(p)]);
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    refuse(error.message, ['fecha', 'metodos']);
    return;
  }
  const methods = Object.keys(w.gridColumns);
  main.append(el('p', {class: 'small', text: `${dateText(w.from)} a ${dateText(w.until)} · ${placeLabel(w.locality)} · columnas: ${methods.map((m) => `${m} ${w.gridColumns[m]}`).join(', ')}`}),
    el('div', {class: 'week'}, w.days.map((day) => el('section', {class: 'card day'},
      el('h2', {text: `${day.weekday} ${dateText(day.date)}`}),
      el('table', {},
        el('thead', {}, el('tr', {}, el('th', {scope: 'col', text: 'Hora'}), methods.map((m) => el('th', {scope: 'col', title: METHOD_NAMES[m], text: m})))),
        el('tbody', {}, day.rows.map((r) => el('tr', {}, el('th', {scope: 'row', text: r.civilHours.trim()}),
          methods.map((m) => el('td', {class: 'pt'}, (r.points[m] || []).filter((x) => x)
            .flatMap((x, k) => [k ? ' ' : null, el('span', {class: 'one', text: x})])))))))))));
}

function pageAno(main, p, place) {
  // This year: the year of today in Cuba, as the command line reads "hoy".
  const ano = p.get('ano') || String(record(['informe', 'hoy', '--sin-efemerides']).date.year);
  const download = el('button', {type: 'button', class: 'ics', text: 'Descargar el calendario (.ics)'});
  main.append(el('h1', {text: 'Año'}), form('ano', [
    field('ano', 'Año', {value: ano, inputmode: 'numeric', autocomplete: 'off'}),
  ], 'Ver el año', download));
  download.addEventListener('click', () => {
    const answer = run(['calendario', ano, ...placeWords(place), '--formato', 'ics']);
    if (answer.status !== 0) { refuse(messageOf(answer), ['ano']); return; }
    const url = URL.createObjectURL(new Blob([answer.out], {type: 'text/calendar'}));
    const a = el('a', {href: url, download: `energias-${ano}.ics`, hidden: true});
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  });
  let c;
  try {
    c = record(['calendario', ano, ...placeWords(place)]);
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    refuse(error.message, ['ano']);
    download.disabled = true;
    return;
  }
  main.append(el('p', {class: 'small', text: `Las 24 energías que comienzan en ${c.year} · ${placeLabel(c.locality)}`}),
    el('ol', {class: 'terms'}, c.terms.map((t) => el('li', {class: 'card term'},
      el('h2', {}, el('span', {class: 'num', text: String(t.number)}), ' ', t.name),
      el('p', {}, 'Día de cambio ', el('strong', {text: dateText(t.changeDay)})),
      el('p', {class: 'small', text: `Reloj ${isoDate(t.clock.iso)} ${isoTime(t.clock.iso)} (${isoZone(t.clock.iso)}) · tabulada ${isoDate(t.tabulatedTime)} ${isoTime(t.tabulatedTime)}`}),
      t.accurate ? el('p', {class: 'small', text: `Cielo real: tabulada ${isoDate(t.accurate.tabulatedTime)} ${isoTime(t.accurate.tabulatedTime)}, día de cambio ${dateText(t.accurate.changeDay)} (${t.differenceMinutes} min${t.dayDiffers ? ', otro día' : ''})`}) : null))));
}

function pageLugar(main, p, place) {
  main.append(el('h1', {text: 'Lugar'}));
  const save = (chosen) => {
    // A place is kept only when the program takes it.
    const answer = run(['informe', 'hoy', ...placeWords(chosen), '--formato', 'json']);
    if (answer.status !== 0) { refuse(messageOf(answer), ['zona']); return false; }
    localStorage.setItem(PLACE_KEY, JSON.stringify(chosen));
    navigate(addressOf('lugar', {}, chosen));
    return true;
  };
  const list = el('ul', {class: 'localities'}, places.localities.map((l) => {
    const chosen = place.loc === String(l.number);
    const b = el('button', {type: 'button', 'aria-pressed': chosen ? 'true' : 'false', class: chosen ? 'chosen' : null},
      el('span', {class: 'num', text: String(l.number)}), ' ', l.name);
    b.addEventListener('click', () => save({loc: String(l.number)}));
    return el('li', {}, b);
  }));
  const lon = el('input', {id: 'lon', name: 'lugar', value: place.lugar || '', autocomplete: 'off', placeholder: '-3.70, 82.38O', 'aria-describedby': 'lon-error'});
  const zone = el('input', {id: 'zona', name: 'zona', value: place.zona || '', autocomplete: 'off', autocapitalize: 'none', spellcheck: 'false', placeholder: 'Europe/Madrid', 'aria-describedby': 'zona-error', 'aria-controls': 'zones'});
  const found = el('ul', {class: 'zones', id: 'zones', 'aria-label': 'Zonas que coinciden'});
  const search = () => {
    found.replaceChildren();
    const q = zone.value.trim().toLowerCase().replace(/ /g, '_');
    if (!q) return;
    places.zones.filter((z) => z.toLowerCase().includes(q)).slice(0, 12).forEach((z) => {
      const b = el('button', {type: 'button', text: z});
      b.addEventListener('click', () => { zone.value = z; found.replaceChildren(); zone.focus(); });
      found.append(el('li', {}, b));
    });
  };
  zone.addEventListener('input', search);
  let suggested = '';
  try { suggested = Intl.DateTimeFormat().resolvedOptions().timeZone || ''; } catch (e) { suggested = ''; }
  const suggest = suggested && places.zones.includes(suggested)
    ? el('button', {type: 'button', class: 'link', text: `Sugerencia de este dispositivo: ${suggested}`}) : null;
  if (suggest) suggest.addEventListener('click', () => { zone.value = suggested; search(); });
  const here = el('button', {type: 'button', id: 'geo', text: 'Usar mi posición'});
  here.addEventListener('click', () => {
    if (!navigator.geolocation) { showError('lon', 'Este navegador no da la posición.'); return; }
    navigator.geolocation.getCurrentPosition((position) => {
      lon.value = position.coords.longitude.toFixed(2);
      if (!zone.value && suggested) zone.value = suggested;
    }, () => showError('lon', 'No se pudo saber la posición.'), {maximumAge: 600000, timeout: 20000});
  });
  const other = el('form', {class: 'request', id: 'other-place'},
    el('div', {class: 'field'}, el('label', {for: 'lon', text: 'Longitud (este positiva; 82.38O u 82°23\'O al oeste)'}), lon,
      el('p', {class: 'error', id: 'lon-error', role: 'alert', hidden: true})),
    el('div', {class: 'field'}, el('label', {for: 'zona', text: 'Zona horaria (busque por su nombre)'}), zone, found, suggest,
      el('p', {class: 'error', id: 'zona-error', role: 'alert', hidden: true})),
    el('div', {class: 'row'}, here, el('button', {type: 'submit', text: 'Usar este lugar'})));
  other.addEventListener('submit', (event) => {
    event.preventDefault();
    const chosen = {};
    if (lon.value.trim()) chosen.lugar = lon.value.trim();
    if (zone.value.trim()) chosen.zona = zone.value.trim();
    if (!chosen.lugar && !chosen.zona) { showError('zona', 'Escriba una longitud o una zona.'); return; }
    save(chosen);
  });
  main.append(el('section', {class: 'card'}, el('h2', {text: 'Las localidades'}), list),
    el('section', {class: 'card'}, el('h2', {text: 'Otro lugar'}), other));
  if (p.get('lugar') || p.get('zona')) {
    const answer = run(['informe', 'hoy', ...placeWords(place), '--formato', 'json']);
    if (answer.status !== 0) refuse(messageOf(answer), ['zona']);
  }
}

// --- the whole -----------------------------------------------------------

function render() {
  clearTimeout(minuteTimer);
  const p = params();
  const page = PAGES.includes(p.get('p')) ? p.get('p') : 'ahora';
  const place = placeParams(p);
  for (const a of document.querySelectorAll('#nav a')) {
    a.href = addressOf(a.dataset.page, {}, place);
    if (a.dataset.page === page) a.setAttribute('aria-current', 'page'); else a.removeAttribute('aria-current');
  }
  const placeLink = document.getElementById('place-link');
  placeLink.href = addressOf('lugar', {}, place);
  placeLink.textContent = 'Lugar: ' + placeName(place);
  const placeError = document.getElementById('place-error');
  placeError.hidden = true;
  const main = document.getElementById('main');
  main.replaceChildren();
  document.title = `${{ahora: 'Ahora', dia: 'Día', cuando: 'Cuándo', semana: 'Semana', ano: 'Año', lugar: 'Lugar'}[page]} · Horalux`;
  try {
    ({ahora: pageAhora, dia: pageDia, cuando: pageCuando, semana: pageSemana, ano: pageAno, lugar: pageLugar})[page](main, p, place);
  } catch (error) {
    main.append(el('p', {class: 'error', role: 'alert', text: error instanceof Refusal ? error.message : 'No se pudo calcular esta página.'}));
  }
}

function placeName(place) {
  if (place.loc) {
    const l = places.localities.find((x) => String(x.number) === place.loc);
    return l ? `${l.number} ${l.name}` : place.loc;
  }
  if (place.lugar || place.zona) return [place.lugar, place.zona].filter((x) => x).join(' ');
  return 'la localidad por omisión';
}

async function start() {
  const loading = document.getElementById('loading');
  try {
    core = await HoraluxCore({print: () => {}, printErr: () => {}});
  } catch (error) {
    loading.textContent = 'Este navegador no pudo cargar el cálculo (WebAssembly).';
    loading.className = 'error';
    return;
  }
  places = JSON.parse(core.UTF8ToString(core._horalux_web_places()));
  render();
  // For the benchmark: when the first answer stands on the page.
  performance.mark('horalux-first-answer');
  window.addEventListener('popstate', render);
  document.addEventListener('click', (event) => {
    const a = event.target.closest('a[href^="?"]');
    if (!a || event.ctrlKey || event.metaKey || event.shiftKey || event.button !== 0) return;
    event.preventDefault();
    navigate(a.getAttribute('href'));
  });
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

document.addEventListener('DOMContentLoaded', start);
