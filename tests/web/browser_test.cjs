// The browser version as a practitioner uses it, in Debian's headless
// Chromium: the numbers and points each page shows, read from the page's
// text, against `horalux … --formato json` for the same request; offline
// use; the phone and desktop layouts; the printed day; bad input. No test
// may leave a failed request or a console message behind.
'use strict';
const {execFileSync, spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const BASE = process.env.BASE_URL;
const HORALUX = process.env.HORALUX;
const OUT = process.env.OUT_DIR;
fs.mkdirSync(OUT, {recursive: true});

// --- the command line, the reference -------------------------------------

function cli(words) {
  const r = spawnSync(HORALUX, words, {encoding: 'utf8', env: {...process.env, HORALUX_LOCALIDAD: '', HOME: '/nonexistent'}});
  return {status: r.status, out: r.stdout, err: r.stderr};
}
function cliJson(words) {
  const r = cli([...words, '--formato', 'json']);
  if (r.status !== 0) throw new Error(`horalux ${words.join(' ')}: ${r.err}`);
  return JSON.parse(r.out);
}
// The message as the page shows it: without the program's name, its lines joined.
function cliMessage(words) {
  const r = cli([...words, '--formato', 'json']);
  if (r.status === 0) throw new Error(`horalux ${words.join(' ')} was expected to refuse`);
  return r.err.replace(/^horalux( [a-z]+)?: /, '').split('\n').map((l) => l.trim()).filter((l) => l).join(' ');
}

const hhmm = (iso) => /T(\d\d:\d\d)/.exec(iso)[1];
const ddmmyyyy = (d) => `${String(d.day).padStart(2, '0')}/${String(d.month).padStart(2, '0')}/${d.year}`;
const branch = (b) => `${b.number} ${b.name}`;

// --- a small runner --------------------------------------------------------

const failures = [];
let passed = 0;
function check(condition, what) {
  if (!condition) throw new Error(what);
}
function equal(actual, expected, what) {
  if (typeof actual === 'string' && typeof expected === 'string' && actual.includes('\n')) {
    // Long texts: the first line that differs.
    const a = actual.split('\n');
    const e = expected.split('\n');
    const k = a.findIndex((line, i) => line !== e[i]);
    if (k >= 0 || a.length !== e.length) {
      const at = k >= 0 ? k : Math.min(a.length, e.length);
      throw new Error(`${what}, line ${at + 1}:\n    page: ${JSON.stringify(a[at])}\n    cli:  ${JSON.stringify(e[at])}`);
    }
    return;
  }
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}:\n    page: ${a}\n    cli:  ${e}`);
}
async function test(name, body) {
  try {
    await body();
    passed += 1;
    console.log(`ok    ${name}`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL  ${name}\n  ${error.stack || error}`);
  }
}

// --- the browser ------------------------------------------------------------

const problems = [];  // every console message, page error, failed or foreign request
function watch(page) {
  page.on('console', (m) => problems.push(`console ${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`failed request: ${r.url()} ${r.failure() && r.failure().errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  page.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(BASE) && !url.startsWith('blob:') && !url.startsWith('data:')) problems.push(`request outside the page: ${url}`);
  });
}

async function open(page, query) {
  await page.goto(BASE + query, {waitUntil: 'load'});
  await page.waitForSelector('main h1', {timeout: 15000});
}
// Within the page, as a link inside it does (no reload).
async function go(page, query) {
  await page.evaluate((q) => navigate(q), query);
  await page.waitForSelector('main h1');
}
const text = (page, selector) => page.$eval(selector, (e) => e.textContent.trim());
const fieldError = (page, id) => page.$eval(`#${id}-error`, (e) => (e.hidden ? '' : e.textContent));

// The four tables of the Día page as their cells' text.
function readTables(page) {
  return page.$$eval('#sheet section.table', (sections) => sections.map((s) => ({
    method: s.dataset.method,
    title: s.querySelector('h3').textContent,
    rows: [...s.querySelectorAll('tbody tr')].map((tr) => [...tr.cells].map((c) => c.textContent.trim())),
  })));
}
function readPairs(page, scope) {
  return page.$$eval(`${scope} dl.pairs dt`, (dts) => dts.map((dt) => [dt.textContent, dt.nextElementSibling.textContent]));
}

// The cells a table's row shows, from the command line's record.
const COLUMNS = {
  R: (r) => [r.principalMeridian, r.motherPoint, r.sonPoint],
  T: (r) => [r.principalPoint, r.alternativePoint],
  F: (r) => [r.point],
  L: (r) => [`${r.total}/${r.divisor} r${r.remainder}`, r.openingPoint, r.coupledPoint],
};
function expectedRow(method, r) {
  return [
    `${hhmm(r.clock.start.iso)}–${hhmm(r.clock.end.iso)}${r.clock.clockChange ? ' *' : ''}`,
    r.civilHours.trim(), branch(r.branch), ...(r.stem ? [branch(r.stem)] : []),
    ...COLUMNS[method](r).map((v) => v || '')];
}

function placeQuery(place) {
  const p = new URLSearchParams();
  for (const [k, v] of Object.entries(place)) p.set(k, v);
  return p.toString();
}
function placeWords(place) {
  if (place.loc) return [place.loc];
  return [...(place.lugar ? ['--lugar=' + place.lugar] : []), ...(place.zona ? ['--zona=' + place.zona] : [])];
}

// Dates and places: the localities, foreign zones (half and three-quarter
// hours, the southern hemisphere, a place by its longitude), both clock
// changes of Cuba, the first years, 2100 and 9000.
const DAYS = [
  ['31/12/1863', {loc: '4'}], ['1/1/1864', {loc: '1'}], ['29/2/1864', {loc: '15'}], ['5/2/1864', {loc: '8'}],
  ['21/6/1864', {zona: 'Europe/Madrid'}], ['15/10/1864', {loc: '12'}],
  ['9/3/2025', {loc: '4'}], ['2/11/2025', {loc: '4'}], ['10/3/2024', {loc: '13'}], ['3/11/2024', {loc: '9'}],
  ['8/3/2025', {loc: '4'}], ['1/11/2025', {loc: '14'}],
  ['31/12/2024', {loc: '2'}], ['1/1/2025', {loc: '3'}], ['4/2/2025', {loc: '5'}], ['20/3/2025', {loc: '6'}],
  ['5/5/2025', {loc: '7'}], ['21/6/2025', {loc: '10'}], ['7/8/2025', {loc: '11'}], ['23/9/2025', {loc: '1'}],
  ['21/12/2025', {loc: '15'}], ['29/2/2024', {loc: '4'}], ['4/2/1996', {loc: '4'}], ['25/12/2026', {loc: '8'}],
  ['1/3/2100', {loc: '4'}], ['28/2/2100', {loc: '4'}], ['31/12/2100', {zona: 'Asia/Tokyo'}], ['15/7/2100', {loc: '11'}],
  ['1/1/9000', {loc: '4'}], ['31/12/9000', {loc: '12'}], ['28/2/9000', {loc: '4'}],
  ['30/3/2025', {lugar: '-3.70', zona: 'Europe/Madrid'}], ['26/10/2025', {lugar: '-3.70', zona: 'Europe/Madrid'}],
  ['9/3/2025', {zona: 'America/New_York'}], ['2/11/2025', {lugar: '74.00W', zona: 'America/New_York'}],
  ['6/4/2025', {zona: 'Australia/Sydney'}], ['5/10/2025', {lugar: '151.21', zona: 'Australia/Sydney'}],
  ['15/8/2025', {zona: 'Asia/Kolkata'}], ['1/1/2025', {zona: 'Asia/Kathmandu'}], ['6/4/2025', {zona: 'Pacific/Chatham'}],
  ['2/11/2025', {zona: 'America/St_Johns'}], ['25/4/2025', {zona: 'Africa/Cairo'}], ['1/7/2025', {zona: 'Asia/Shanghai'}],
  ['1/1/2025', {lugar: '0', zona: 'Etc/UTC'}], ['10/10/2030', {zona: 'America/Sao_Paulo'}], ['1/6/2050', {zona: 'Pacific/Honolulu'}],
  ['1/1/1900', {zona: 'Europe/London'}], ['1/6/1950', {lugar: '82°23\'O'}], ['20/1/2025', {zona: 'America/Havana'}],
  ['2024-12-25', {loc: '4'}], ['25 12 2027', {loc: '7'}], ['1/4/2026', {loc: '2'}], ['11/11/2011', {loc: '3'}],
];

  // Fixed instants: an ordinary hour, the first minutes of a double hour,
  // 23:xx (the next date's tables), both Cuban clock changes, foreign zones.
const INSTANTS = [
  ['31/12/2024', '10:15', {loc: '4'}], ['31/12/2024', '23:40', {loc: '4'}], ['8/3/2025', '23:59', {loc: '4'}],
  ['9/3/2025', '01:00', {loc: '4'}], ['2/11/2025', '00:30', {loc: '4'}], ['2/11/2025', '00:30', {loc: '4'}, true],
  ['2/11/2025', '01:10', {loc: '12'}],
  ['1/1/1864', '12:00', {loc: '1'}], ['1/3/2100', '06:05', {loc: '15'}], ['31/12/9000', '21:29', {loc: '4'}],
  ['31/12/2024', '10:15', {zona: 'Europe/Madrid'}], ['30/3/2025', '03:30', {lugar: '-3.70', zona: 'Europe/Madrid'}],
  ['15/8/2025', '18:45', {zona: 'Asia/Kolkata'}], ['6/4/2025', '02:30', {zona: 'Australia/Sydney'}],
];

(async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium-headless-shell', headless: 'shell',
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--lang=es-ES'],
  });
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watch(page);
  await page.setViewport({width: 360, height: 640});

  await test(`Día: ${DAYS.length} dates and places, the page's tables and Basic Data equal the command line's`, async () => {
    await open(page, '?p=dia&fecha=31/12/2024&loc=4');
    let compared = 0;
    for (const [fecha, place] of DAYS) {
      const q = `?p=dia&fecha=${encodeURIComponent(fecha)}&${placeQuery(place)}`;
      await go(page, q);
      const words = ['informe', ...fecha.split(' '), ...placeWords(place), '--metodos', 'RTFL', '--reloj'];
      const want = cliJson(words);
      const tables = await readTables(page);
      equal(tables.map((t) => t.method), ['R', 'T', 'F', 'L'], `${q}: the tables`);
      for (let k = 0; k < 4; k += 1) {
        const t = want.tables[k];
        equal(tables[k].title, t.title, `${q}: title of ${t.method}`);
        equal(tables[k].rows, t.rows.map((r) => expectedRow(t.method, r)), `${q}: rows of ${t.method}`);
      }
      const b = want.basicData;
      const pairs = Object.fromEntries((await readPairs(page, '#sheet')).map(([k, v]) => [k, v]));
      equal(pairs['Fase del ciclo de 12 años'], String(b.twelveYearPhase), `${q}: 12-year phase`);
      equal(pairs['Fase del ciclo de 60 años'], String(b.sixtyYearPhase), `${q}: 60-year phase`);
      check(pairs['Día'].includes(`día ${b.dayNumber} del ciclo ${b.cycleNumber}`) &&
        pairs['Día'].startsWith(`${b.dayBranch.name}-${b.dayStem.name}`), `${q}: the day ${pairs['Día']}`);
      check(pairs['Energía'].startsWith(`${b.firstTerm.number} ${b.firstTerm.name}`) &&
        pairs['Energía'].includes(`${b.lastTerm.number} ${b.lastTerm.name}`) && pairs['Energía'].includes('(día de cambio)') === b.changeDay,
      `${q}: the energy ${pairs['Energía']}`);
      equal(pairs['Meridianos de guardia'], b.meridians.map((m) => `${m.meridian} ${m.hours}`).join(' · '), `${q}: meridians on duty`);
      equal(pairs['δt'], `${b.correctionMinutes} min.`, `${q}: δt`);
      equal(await text(page, '.sheet-title'), `${ddmmyyyy(want.date)} · ${want.locality.number ? want.locality.number + ' ' : ''}${want.locality.name}`, `${q}: heading`);
      compared += 1;
    }
    check(compared >= 50, `only ${compared} days compared`);
  });

  // The browser build's own pieces of the C++ library (printed and read
  // reals above all) answer as the native ones: every output byte for byte.
  await test('The core in the page writes byte for byte what the command line writes, text and JSON', async () => {
    const requests = [];
    for (const [fecha, place] of DAYS) {
      const words = ['informe', ...fecha.split(' '), ...placeWords(place), '--metodos', 'RTFL', '--reloj', '--intergeneracion', '1', '7'];
      requests.push([...words, '--formato', 'json'], [...words, '--formato', 'texto']);
    }
    for (const [fecha, hora, place] of INSTANTS) {
      requests.push(['ahora', ...placeWords(place), '--fecha', fecha, '--hora=' + hora, '--formato', 'texto']);
      requests.push(['ahora', ...placeWords(place), '--fecha', fecha, '--hora=' + hora, '--formato', 'json']);
    }
    for (const year of ['1864', '2025', '2100', '9000']) {
      requests.push(['calendario', year, '4'], ['calendario', year, '--lugar=82°23\'30"W', '--zona=America/Havana', '--formato', 'json']);
    }
    requests.push(['cuando', 'Hegu', '--lugar=-3.7', '--zona=Europe/Madrid', '--desde', '1/1/2025', '--hora=08:00', '--cantidad=20', '--intergeneracion'],
      ['semana', '1/1/2025', '--lugar=151.2093E', '--zona=Australia/Sydney'], ['informe', '30/2/2024', '4'], ['informe', '--ayuda']);
    let inexact = 0;
    for (const words of requests) {
      const page_ = await page.evaluate((w) => run(w), words);
      const want = cli(words);
      const what = `horalux ${words.join(' ')}`;
      equal(page_.status, want.status, `${what}: status`);
      equal(page_.err, want.err, `${what}: messages`);
      if (words.includes('json') && page_.out !== want.out) {
        // A full-precision real computed through sines and cosines may end
        // in another last digit (musl's and glibc's libm round their last
        // bit apart); everything else is the same bytes.
        inexact += 1;
        const near = (a, b) => (typeof a === 'number' && typeof b === 'number' && !Number.isInteger(b)
          ? Math.abs(a - b) <= 1e-12 * Math.max(1, Math.abs(b))
          : typeof a === 'object' && a && b && typeof b === 'object'
            ? Object.keys(b).length === Object.keys(a).length && Object.keys(b).every((k) => near(a[k], b[k]))
            : a === b);
        check(near(JSON.parse(page_.out), JSON.parse(want.out)), `${what}: the records differ beyond the last digit of a real`);
      } else {
        equal(page_.out, want.out, `${what}: output`);
      }
    }
    console.log(`      ${requests.length} requests, ${inexact} JSON answers with a real's last digits apart`);
  });

  await test('The tables asked in the address: Día, Ahora, Semana and Cuándo show those alone', async () => {
    await go(page, '?p=dia&fecha=9%2F3%2F2025&metodos=LT&loc=4');
    equal((await readTables(page)).map((t) => t.method), cliJson(['informe', '9/3/2025', '4', '--metodos', 'LT', '--reloj']).tables.map((t) => t.method), 'Día');
    check(await page.$('.wheel'), 'the wheel without the table of the branches');
    await go(page, '?p=ahora&fecha=9%2F3%2F2025&hora=10%3A00&metodos=F&loc=4');
    equal(await page.$$eval('.in-force li', (lis) => lis.map((li) => li.dataset.method)), ['F', 'I'], 'Ahora');
    await go(page, '?p=semana&fecha=9%2F3%2F2025&metodos=RL&loc=4');
    equal(await page.$$eval('.week .day:first-child thead th', (ths) => ths.map((th) => th.textContent)), ['Hora', 'R', 'L'], 'Semana');
    await go(page, '?p=cuando&punto=Lu7&desde=9%2F3%2F2025&hora=10%3A00&metodos=L&loc=4');
    const c = cliJson(['cuando', 'Lu7', '4', '--desde', '9/3/2025', '--hora=10:00', '--metodos', 'L']);
    equal(await page.$$eval('.openings .method', (ms) => ms.map((m) => m.textContent)), c.openings.map((o) => o.methodName), 'Cuándo');
  });

  await test('Día: a link opens the same answer, the intergeneration of the branches asked', async () => {
    await open(page, '?p=dia&fecha=4%2F2%2F1996&inter=1+6&loc=7');
    const want = cliJson(['informe', '4/2/1996', '7', '--metodos', 'RTFL', '--reloj', '--intergeneracion', '1', '6']);
    const inter = await page.$$eval('.inter', (list) => list.map((i) => [i.querySelector('h4').textContent,
      [...i.querySelectorAll('li')].map((li) => li.textContent)]));
    equal(inter, want.intergeneration.map((i) => [`Rama ${branch(i.branch)} · meridiano ${i.meridian}`,
      i.intervals.map((v) => `${v.minutes} min ${v.point}`)]), 'intergeneration');
    equal(await page.$eval('#fecha', (e) => e.value), '4/2/1996', 'the date field');
  });

  await test(`Ahora: ${INSTANTS.length} fixed instants equal the command line's hour in force`, async () => {
    for (const [fecha, hora, place, second] of INSTANTS) {
      const q = `?p=ahora&fecha=${encodeURIComponent(fecha)}&hora=${hora}${second ? '&segunda=1' : ''}&${placeQuery(place)}`;
      await go(page, q);
      const h = cliJson(['ahora', ...placeWords(place), '--fecha', fecha, '--hora=' + hora, ...(second ? ['--segunda'] : [])]);
      equal(await text(page, '#clock'), hhmm(h.wallClock.iso), `${q}: clock`);
      equal(await text(page, '#double-hour'), h.doubleHour.civilHours.trim(), `${q}: double hour`);
      equal(await text(page, '#branch'), branch(h.doubleHour.branch), `${q}: branch`);
      equal(await text(page, '#minute'), String(h.doubleHour.minutesSinceStart), `${q}: minute of 120`);
      equal(await text(page, '#until'), hhmm(h.doubleHourEnds), `${q}: until`);
      equal(await text(page, '#next'), `${h.nextDoubleHour.civilHours.trim()} (${branch(h.nextDoubleHour.branch)})`, `${q}: next`);
      equal(await text(page, '#next-start'), hhmm(h.nextDoubleHour.clockStart.iso), `${q}: next start`);
      const points = await page.$$eval('.in-force li', (lis) => lis.map((li) => [li.dataset.method, [...li.querySelectorAll('.pt')].map((p) => p.textContent)]));
      const r = h.rows;
      equal(points, [['R', [r.R.principalMeridian, r.R.motherPoint, r.R.sonPoint]], ['T', [r.T.principalPoint, r.T.alternativePoint]],
        ['F', [r.F.point]], ['L', [r.L.openingPoint, r.L.coupledPoint]], ['I', [h.intergeneration.point]]], `${q}: rows in force`);
      const hatched = await page.$eval('.wheel', (svg) => [...svg.querySelectorAll('path')].findIndex((p) => p.getAttribute('fill') === 'url(#hatch)') + 1);
      equal(hatched, h.doubleHour.row, `${q}: the hatched hour`);
    }
  });

  // The hand from the centre: 30 degrees a double hour clockwise from the
  // top, the first row's sector centred there, plus the minutes of 120; the
  // zone as people read it, UTC-5 or UTC+5:30, from the command line's offset.
  await test('Ahora: the hand points at the minute of the hour in force and the zone reads as UTC±h[:mm]', async () => {
    for (const [fecha, hora, place, second] of INSTANTS) {
      const q = `?p=ahora&fecha=${encodeURIComponent(fecha)}&hora=${hora}${second ? '&segunda=1' : ''}&${placeQuery(place)}`;
      await go(page, q);
      const h = cliJson(['ahora', ...placeWords(place), '--fecha', fecha, '--hora=' + hora, ...(second ? ['--segunda'] : [])]);
      const [x, y] = await page.$eval('.wheel .hand', (l) => [Number(l.getAttribute('x2')), Number(l.getAttribute('y2'))]);
      const angle = ((Math.atan2(x, -y) * 180 / Math.PI) + 360) % 360;
      const expected = (((h.doubleHour.row - 1.5) * 30 + h.doubleHour.minutesSinceStart / 4) + 360) % 360;
      check(Math.abs(angle - expected) < 0.01 || Math.abs(Math.abs(angle - expected) - 360) < 0.01,
        `${q}: the hand at ${angle.toFixed(2)} degrees, not ${expected.toFixed(2)}`);
      const m = /^([+-])(\d\d):(\d\d)(:\d\d)?$/.exec(h.wallClock.utcOffset);
      // An offset with seconds (a mean time, Havana's before 1925) too.
      const zone = m ? `UTC${m[1]}${Number(m[2])}${m[3] === '00' && !m[4] ? '' : ':' + m[3]}${m[4] || ''}` : 'UTC';
      const line = await text(page, '.clock-now');
      check(line.includes(` · ${zone}, `), `${q}: «${line}» without ${zone}`);
    }
  });

  await test('Ahora without a fixed instant moves on at the next minute without reloading', async () => {
    // The page's clock set to 10:29:58 in Havana; the core reads the same clock.
    const p = await context.newPage();
    watch(p);
    const target = Date.UTC(2025, 0, 15, 15, 29, 58);
    await p.evaluateOnNewDocument((at) => {
      const offset = at - Date.now();
      const realNow = Date.now.bind(Date);
      Date.now = () => realNow() + offset;
    }, target);
    await p.setViewport({width: 360, height: 640});
    await open(p, '?p=ahora&loc=4');
    const first = cliJson(['ahora', '4', '--fecha', '15/1/2025', '--hora=10:29']);
    const second = cliJson(['ahora', '4', '--fecha', '15/1/2025', '--hora=10:30']);
    equal(await text(p, '#clock'), '10:29', 'the clock before');
    equal(await text(p, '#minute'), String(first.doubleHour.minutesSinceStart), 'the minute before');
    await p.evaluate(() => { window.sameDocument = true; });
    // Someone typing another hour as the minute turns loses nothing.
    await p.click('details.other summary');
    await p.focus('#hora');
    await p.keyboard.type('11:4');
    await p.waitForFunction(() => document.getElementById('clock').textContent === '10:30', {timeout: 10000});
    check(await p.evaluate(() => window.sameDocument === true), 'the page reloaded');
    await p.keyboard.type('5');
    equal(await p.$eval('#hora', (e) => e.value), '11:45', 'what was being typed');
    equal(await text(p, '#minute'), String(second.doubleHour.minutesSinceStart), 'the minute after');
    equal(await text(p, '#double-hour'), second.doubleHour.civilHours.trim(), 'the double hour after');
    await p.close();
  });

  await test('Cuándo: IG 4, Hegu, LI4 and pulmón 7 open when the command line says', async () => {
    for (const punto of ['IG 4', 'Hegu', 'LI4', 'pulmón 7']) {
      const q = `?p=cuando&punto=${encodeURIComponent(punto)}&desde=9%2F3%2F2025&hora=01%3A30&cantidad=6&loc=4`;
      await go(page, q);
      const c = cliJson(['cuando', punto, '4', '--desde', '9/3/2025', '--hora=01:30', '--cantidad=6']);
      const shown = await page.$$eval('.openings li', (lis) => lis.map((li) => [li.querySelector('.when strong').textContent, li.querySelector('.pt').textContent, li.querySelector('.method').textContent]));
      equal(shown, c.openings.map((o) => [`${ddmmyyyy(isoDay(o.clockStart.iso))} ${hhmm(o.clockStart.iso)}–${hhmm(o.clockEnd.iso)}`, o.text, o.methodName]), `${punto}: openings`);
      check((await text(page, '#point')).startsWith(c.point.code), `${punto}: the point ${c.point.code}`);
    }
  });

  await test('Semana and Año equal the command line; the iCalendar file is the command line\'s', async () => {
    await go(page, '?p=semana&fecha=31%2F12%2F2024&zona=Asia%2FTokyo');
    const w = cliJson(['semana', '31/12/2024', '--zona=Asia/Tokyo']);
    const days = await page.$$eval('.week .day', (ds) => ds.map((d) => [d.querySelector('h2').textContent,
      [...d.querySelectorAll('tbody tr')].map((tr) => [...tr.cells].map((c) => c.textContent))]));
    const methods = Object.keys(w.gridColumns);
    equal(days, w.days.map((d) => [`${d.weekday} ${ddmmyyyy(d.date)}`, d.rows.map((r) => [r.civilHours.trim(),
      ...methods.map((m) => (r.points[m] || []).filter((x) => x).join(' '))])]), 'the week');
    await go(page, '?p=ano&ano=2025&loc=4');
    const c = cliJson(['calendario', '2025', '4']);
    const terms = await page.$$eval('.term', (ts) => ts.map((t) => [t.querySelector('h2').textContent, t.querySelector('strong').textContent]));
    equal(terms, c.terms.map((t) => [`${t.number} ${t.name}`, ddmmyyyy(t.changeDay)]), 'the terms of 2025');
    const ics = await page.evaluate(() => run(['calendario', '2025', '4', '--formato', 'ics']).out);
    const want = cli(['calendario', '2025', '4', '--formato', 'ics']).out;
    const stampless = (s) => s.replace(/DTSTAMP:\d{8}T\d{6}Z/g, 'DTSTAMP:');
    equal(stampless(ics), stampless(want), 'the iCalendar text');
    for (const [year, place] of [['9000', {zona: 'Europe/Madrid'}], ['1864', {lugar: '-3.70', zona: 'Europe/Madrid'}]]) {
      const words = ['calendario', year, ...placeWords(place), '--formato', 'ics'];
      equal(stampless(await page.evaluate((w) => run(w).out, words)), stampless(cli(words).out), `the iCalendar of ${year}`);
    }
    // The button hands the file to the browser.
    const client = await page.createCDPSession();
    const downloads = path.join(OUT, 'downloads');
    fs.rmSync(downloads, {recursive: true, force: true});
    await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});
    await page.click('button.ics');
    for (let k = 0; k < 50 && !fs.existsSync(path.join(downloads, 'energias-2025.ics')); k += 1) await new Promise((r) => setTimeout(r, 100));
    equal(stampless(fs.readFileSync(path.join(downloads, 'energias-2025.ics'), 'utf8')), stampless(want), 'the downloaded file');
  });

  await test('Bad input: the command line\'s Spanish message beside the field, the page not blank', async () => {
    const cases = [
      ['?p=dia&fecha=30%2F2%2F2024&loc=4', 'fecha', ['informe', '30/2/2024', '4', '--metodos', 'RTFL', '--reloj']],
      ['?p=dia&fecha=31%2F12%2F1862&loc=4', 'fecha', ['informe', '31/12/1862', '4', '--metodos', 'RTFL', '--reloj']],
      ['?p=ahora&fecha=29%2F2%2F2025&hora=10%3A00&loc=4', 'fecha', ['ahora', '4', '--fecha', '29/2/2025', '--hora=10:00']],
      ['?p=ahora&fecha=1%2F1%2F2025&hora=25%3A00&loc=4', 'hora', ['ahora', '4', '--fecha', '1/1/2025', '--hora=25:00']],
      ['?p=cuando&punto=xyz&loc=4', 'punto', ['cuando', 'xyz', '4']],
      ['?p=cuando&punto=Lu+99&loc=4', 'punto', ['cuando', 'Lu 99', '4']],
      ['?p=semana&fecha=31%2F4%2F2025&loc=4', 'fecha', ['semana', '31/4/2025', '4']],
      ['?p=ano&ano=abc&loc=4', 'ano', ['calendario', 'abc', '4']],
      ['?p=dia&fecha=1%2F1%2F2025&metodos=X&loc=4', 'metodos', ['informe', '1/1/2025', '4', '--metodos', 'X', '--reloj']],
    ];
    for (const [q, id, words] of cases) {
      await go(page, q);
      equal(await fieldError(page, id), cliMessage(words), `${q}: the message beside ${id}`);
      check((await text(page, 'main h1')).length > 0 && await page.$(`#${id}`), `${q}: the page is there`);
    }
    // An unknown zone: beside the place, on every page, and beside the field on Lugar.
    await go(page, '?p=dia&fecha=1%2F1%2F2025&zona=Mars%2FOlympus');
    const zoneMessage = cliMessage(['informe', '1/1/2025', '--zona=Mars/Olympus', '--metodos', 'RTFL', '--reloj']);
    equal(await page.$eval('#place-error', (e) => (e.hidden ? '' : e.textContent)), zoneMessage, 'unknown zone on Día');
    await go(page, '?p=lugar&zona=Mars%2FOlympus');
    equal(await fieldError(page, 'zona'), cliMessage(['informe', 'hoy', '--zona=Mars/Olympus']), 'unknown zone on Lugar');
    await go(page, '?p=lugar');
    await page.$eval('#lon', (e) => { e.value = '200'; });
    await page.click('#other-place button[type=submit]');
    equal(await fieldError(page, 'zona'), cliMessage(['informe', 'hoy', '--lugar=200']), 'a longitude out of range');
  });

  await test('Lugar: a locality or a zone found by its name is remembered on the device', async () => {
    await open(page, '?p=lugar');
    const buttons = await page.$$eval('.localities button', (bs) => bs.map((b) => b.textContent));
    equal(buttons.length, 15, 'the fifteen localities');
    const sixth = buttons[5];
    await page.click('.localities li:nth-child(6) button');
    await page.waitForFunction(() => location.search.includes('loc=6'));
    await open(page, '?p=dia&fecha=1%2F1%2F2025');
    check((await text(page, '.sheet-title')).endsWith(sixth), `Día without a place uses the remembered one (${sixth})`);
    await open(page, '?p=lugar');
    await page.type('#zona', 'kolk');
    await page.waitForSelector('#zones button');
    equal(await page.$$eval('#zones button', (bs) => bs.map((b) => b.textContent)), ['Asia/Kolkata'], 'the search over zone names');
    await page.click('#zones button');
    await page.click('#other-place button[type=submit]');
    await page.waitForFunction(() => location.search.includes('zona=Asia%2FKolkata'));
    await open(page, '?p=ahora&fecha=1%2F1%2F2025&hora=12%3A00');
    const h = cliJson(['ahora', '--zona=Asia/Kolkata', '--fecha', '1/1/2025', '--hora=12:00']);
    equal(await text(page, '#branch'), branch(h.doubleHour.branch), 'Ahora at the remembered zone');
    await page.evaluate(() => localStorage.clear());
  });

  await test('Keyboard alone: from the top, Tab to Cuándo, type the point, Enter', async () => {
    await open(page, '?p=ahora&loc=4&fecha=1%2F1%2F2025&hora=10%3A00');
    let focused = '';
    for (let k = 0; k < 10 && focused !== 'Cuándo'; k += 1) {
      await page.keyboard.press('Tab');
      focused = await page.evaluate(() => document.activeElement.textContent.trim());
    }
    equal(focused, 'Cuándo', 'the link reached by Tab');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#punto');
    await page.focus('#punto');
    await page.keyboard.type('Hegu');
    await page.keyboard.press('Enter');
    await page.waitForSelector('.openings li');
    check((await text(page, '#point')).startsWith('LI4'), 'Hegu found');
  });

  const PAGES = [
    ['ahora', '?p=ahora&loc=4&fecha=9%2F3%2F2025&hora=01%3A30'], ['dia', '?p=dia&fecha=9%2F3%2F2025&loc=4&inter=6'],
    ['cuando', '?p=cuando&punto=IG+4&desde=9%2F3%2F2025&loc=4'], ['semana', '?p=semana&fecha=9%2F3%2F2025&loc=4'],
    ['ano', '?p=ano&ano=2025&loc=4'], ['lugar', '?p=lugar&loc=4'],
  ];
  for (const [width, height] of [[360, 640], [1280, 800]]) {
    await test(`Layout at ${width} x ${height}: nothing sideways, targets of 44 px, WCAG AA contrast`, async () => {
      await page.setViewport({width, height});
      for (const [name, q] of PAGES) {
        await open(page, q);
        const layout = await page.evaluate(() => {
          const out = {overflow: document.documentElement.scrollWidth - window.innerWidth, small: [], contrast: []};
          for (const e of document.querySelectorAll('a, button, input, summary, select')) {
            // A box inside its label: the label is what is touched.
            const r = (e.closest('label') || e).getBoundingClientRect();
            if (r.width === 0 || r.right < 0 || e.closest('[hidden]')) continue;
            if (r.height < 44 || r.width < 44) out.small.push(`${e.tagName} ${e.textContent.trim() || e.id} ${r.width}x${r.height}`);
          }
          const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
          const lum = ([r, g, b]) => [r, g, b].map((v) => v / 255).map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
            .reduce((s, v, k) => s + v * [0.2126, 0.7152, 0.0722][k], 0);
          const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
          for (let n = walker.nextNode(); n; n = walker.nextNode()) {
            const e = n.parentElement;
            if (!n.textContent.trim() || e.closest('svg') || !e.getClientRects().length) continue;
            const style = getComputedStyle(e);
            let bg = null;
            for (let a = e; a; a = a.parentElement) {
              const c = rgb(getComputedStyle(a).backgroundColor);
              if (c.length === 3 || c[3] > 0) { bg = c; break; }
            }
            bg = bg || [255, 255, 255];
            const [l1, l2] = [lum(rgb(style.color)), lum(bg)].sort((x, y) => y - x);
            const ratio = (l1 + 0.05) / (l2 + 0.05);
            const large = parseFloat(style.fontSize) >= 24 || (parseFloat(style.fontSize) >= 18.66 && Number(style.fontWeight) >= 700);
            if (ratio < (large ? 3 : 4.5)) out.contrast.push(`${n.textContent.trim().slice(0, 30)}: ${ratio.toFixed(2)}`);
          }
          return out;
        });
        if (width === 360) await page.screenshot({path: path.join(OUT, `${name}-phone.png`), fullPage: true});
        else await page.screenshot({path: path.join(OUT, `${name}-desktop.png`)});
        check(layout.overflow <= 0, `${name}: ${layout.overflow} px sideways`);
        equal(layout.small, [], `${name}: targets under 44 px`);
        equal(layout.contrast, [], `${name}: text under WCAG AA`);
      }
      await page.setViewport({width: 360, height: 640});
    });
  }

  await test('Día printed: one A4 page holding the Basic Data and the four tables', async () => {
    // The fullest sheet: a clock-change day, each table's notes, all twelve intergenerations.
    await open(page, '?p=dia&fecha=9%2F3%2F2025&loc=4&inter=1+2+3+4+5+6+7+8+9+10+11+12');
    const pdf = path.join(OUT, 'page.pdf');
    await page.pdf({path: pdf, format: 'A4', printBackground: true, preferCSSPageSize: true});
    const info = execFileSync('pdfinfo', [pdf], {encoding: 'utf8'});
    equal(/Pages:\s+(\d+)/.exec(info)[1], '1', 'pages');
    check(/Page size:.*\(A4\)/.test(info), `A4: ${info.match(/Page size:.*/)[0]}`);
    const body = execFileSync('pdftotext', ['-layout', pdf, '-'], {encoding: 'utf8'});
    const want = cliJson(['informe', '9/3/2025', '4', '--metodos', 'RTFL', '--reloj']);
    for (const t of want.tables) {
      check(body.includes(t.title), `the table ${t.title} printed`);
      const last = t.rows[11];
      check(body.includes(COLUMNS[t.method](last).filter((x) => x).pop()), `${t.title}: its last row printed`);
    }
    check(body.includes('Datos Básicos') && body.includes('Fase del ciclo de 60 años'), 'the Basic Data printed');
    const inter = cliJson(['informe', '9/3/2025', '4', '--intergeneracion', ...Array.from({length: 12}, (_, k) => String(k + 1))]).intergeneration;
    for (const i of inter) {
      check(body.includes(`Rama ${branch(i.branch)}`) && body.includes(i.intervals[4].point), `the intergeneration of ${branch(i.branch)} printed`);
    }
  });

  await test('Offline: after one visit the page reloads and answers with the network cut', async () => {
    const offline = await browser.createBrowserContext();
    const p = await offline.newPage();
    watch(p);
    await p.setViewport({width: 360, height: 640});
    await open(p, '?p=dia&fecha=1%2F1%2F2025&loc=4');
    await p.evaluate(() => navigator.serviceWorker.ready);
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null || (location.reload(), false), {timeout: 15000}).catch(() => {});
    await open(p, '?p=dia&fecha=1%2F1%2F2025&loc=4');
    check(await p.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker controls the page');
    await p.setOfflineMode(true);
    await open(p, '?p=ahora&fecha=31%2F12%2F2024&hora=10%3A15&loc=4');
    const h = cliJson(['ahora', '4', '--fecha', '31/12/2024', '--hora=10:15']);
    equal(await text(p, '#branch'), branch(h.doubleHour.branch), 'offline answer');
    await p.reload({waitUntil: 'load'});
    await p.waitForSelector('#branch');
    equal(await text(p, '#minute'), String(h.doubleHour.minutesSinceStart), 'offline reload');
    await p.setOfflineMode(false);
    await offline.close();
  });

  await test('A new version replaces the old one: its files cached, the old cache deleted', async () => {
    const context2 = await browser.createBrowserContext();
    const p = await context2.newPage();
    watch(p);
    await open(p, '?p=ahora&loc=4&fecha=1%2F1%2F2025&hora=10%3A00');
    await p.evaluate(() => navigator.serviceWorker.ready);
    const before = await p.evaluate(() => caches.keys());
    equal(before.length, 1, 'one version cached');
    const sw = path.join(process.env.SITE_DIR, 'sw.js');
    const original = fs.readFileSync(sw, 'utf8');
    const old = /const VERSION = '([^']+)'/.exec(original)[1];
    fs.writeFileSync(sw, original.replace(`const VERSION = '${old}'`, `const VERSION = '${old}-next'`));
    try {
      await p.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await p.waitForFunction((next) => caches.keys().then((k) => k.length === 1 && k[0] === next),
        {timeout: 15000}, `horalux-${old}-next`);
      equal(await p.evaluate(() => caches.keys()), [`horalux-${old}-next`], 'only the new version');
      await p.setOfflineMode(true);
      await p.reload({waitUntil: 'load'});
      await p.waitForSelector('#branch');
      await p.setOfflineMode(false);
    } finally {
      fs.writeFileSync(sw, original);
      await context2.close();
    }
  });

  await test('Lugar: the position is asked only on a tap, and fills the longitude', async () => {
    const context3 = await browser.createBrowserContext();
    await context3.overridePermissions(BASE, ['geolocation']);
    const p = await context3.newPage();
    watch(p);
    await p.evaluateOnNewDocument(() => {
      window.positionAsked = 0;
      const real = navigator.geolocation.getCurrentPosition.bind(navigator.geolocation);
      navigator.geolocation.getCurrentPosition = (...args) => { window.positionAsked += 1; return real(...args); };
    });
    await p.setGeolocation({latitude: 40.42, longitude: -3.7038});
    for (const q of ['?p=ahora&loc=4', '?p=dia&fecha=1%2F1%2F2025', '?p=lugar']) {
      await open(p, q);
      equal(await p.evaluate(() => window.positionAsked), 0, `${q}: the position asked without a tap`);
    }
    await p.click('#geo');
    await p.waitForFunction(() => document.getElementById('lon').value !== '');
    equal(await p.$eval('#lon', (e) => e.value), '-3.70', 'the longitude of the position');
    equal(await p.evaluate(() => window.positionAsked), 1, 'asked once, on the tap');
    await context3.close();
  });

  await test('Installable: the manifest, its icons and the page\'s policy', async () => {
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    equal(manifest.lang, 'es', 'manifest language');
    check(manifest.icons.some((i) => i.sizes === '512x512') && manifest.icons.some((i) => i.sizes === '192x192'), 'icons');
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return `${img.naturalWidth}x${img.naturalHeight}`;
      }, icon.src);
      equal(size, icon.sizes, `icon ${icon.src}`);
    }
    // Chromium's own judgement: nothing stands in the way of installing it.
    await open(page, '?p=ahora&loc=4');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const client = await page.createCDPSession();
    equal((await client.send('Page.getInstallabilityErrors')).installabilityErrors, [], 'installability errors');
    equal((await client.send('Page.getAppManifest')).errors, [], 'manifest errors');
    await client.detach();
    const csp = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    check(csp.startsWith("default-src 'self'"), `policy: ${csp}`);
    equal(await page.$eval('html', (h) => h.lang), 'es', 'the page\'s language');
  });

  await test('No console message, no failed request, nothing outside the page', async () => {
    equal(problems, [], 'problems seen in the tests');
  });

  await browser.close();
  console.log(`\n${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});

function isoDay(iso) {
  const m = /^(-?\d+)-(\d\d)-(\d\d)/.exec(iso);
  return {day: Number(m[3]), month: Number(m[2]), year: Number(m[1])};
}
