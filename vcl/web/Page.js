// The layer's side in the page, run before the program: it hands the
// page's events to the program (vcl_web_event) and measures text. Every
// decision about an event is the program's; this only reports it.

// The program's name is its script's, as a desktop program's is its file's.
if (typeof document != 'undefined' && document.currentScript)
  Module['thisProgram'] = document.currentScript.src;

// The wasm that the page's head asked for (PageStart.js), compiled as it
// arrives. Where it cannot be compiled as it streams (a server that does
// not call it application/wasm), it is asked for again and compiled whole,
// as the runtime itself would.
if (Module['wasm'])
  Module['instantiateWasm'] = (imports, receive) => {
    Module['wasm'].then((response) => WebAssembly.instantiateStreaming(response, imports))
      .catch(() => fetch(Module['wasmFile'])
        .then((response) => response.arrayBuffer())
        .then((bytes) => WebAssembly.instantiate(bytes, imports)))
      .then((result) => receive(result.instance), abort);
    return {};
  };

Module['vclPage'] = (() => {
  // Must match web::TEvent in WebNative.h.
  const Click = 1, KeyDown = 2, FocusIn = 3, MouseDown = 4, MouseUp = 5, MouseLost = 6, ColorsChanged = 7,
    GridClick = 8, GridKey = 9, Picked = 10, PlanePress = 11, PartKey = 12, Edited = 13, Finished = 14;
  const ids = new WeakMap();
  let canvas = null;
  const heights = new Map();
  const finishing = new WeakMap();

  const report = (id, what, detail = 0, modifiers = 0) =>
    Module['_vcl_web_event'](id, what, detail, modifiers);
  // The control whose element an event happened in.
  const idOf = (element) => {
    for (let e = element; e; e = e.parentElement)
      if (ids.has(e)) return ids.get(e);
    return 0;
  };
  const modifiers = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  // The keys of a dialog's part (reported as `what`), which it may keep.
  const partKeys = (element, id, what) => element.addEventListener('keydown', (e) => {
    if (report(id, what, e.keyCode, modifiers(e))) {
      e.preventDefault();
      e.stopPropagation();
    }
  });

  const kinds = {
    click(element, id) {
      element.addEventListener('click', () => report(id, Click));
    },
    // The form hears every key before its controls do, Tab included.
    keys(element) {
      element.addEventListener('keydown', (e) => {
        const target = idOf(e.target);
        if (target && report(target, KeyDown, e.keyCode, modifiers(e))) {
          e.preventDefault();
          e.stopPropagation();
        }
      }, true);
    },
    focus(element) {
      element.addEventListener('focusin', (e) => {
        const target = idOf(e.target);
        if (target) report(target, FocusIn);
      });
    },
    // Presses and releases for a click of the program's own; a press does
    // not take the focus, as on the desktop.
    mouse(element, id) {
      element.addEventListener('pointerdown', (e) => element.setPointerCapture(e.pointerId));
      element.addEventListener('pointercancel', () => report(id, MouseLost));
      element.addEventListener('mousedown', (e) => {
        e.preventDefault();
        report(id, MouseDown, e.button, e.detail >= 2 ? 1 : 0);
      });
      element.addEventListener('mouseup', (e) => {
        const r = element.getBoundingClientRect();
        const inside = e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom;
        report(id, MouseUp, e.button, inside ? 1 : 0);
      });
    },
    // A grid of wells: where a click lands, and its keys, which it may keep.
    grid(element, id) {
      element.addEventListener('click', (e) => {
        const r = element.getBoundingClientRect();
        report(id, GridClick, Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top));
      });
      partKeys(element, id, GridKey);
    },
    // A button that picks a color from the screen through the browser's
    // EyeDropper, asked within the click; the color, or that there is none,
    // goes to the program.
    eyedropper(element, id) {
      element.addEventListener('click', () => {
        new EyeDropper().open().then((result) => {
          element.dataset.picked = result.sRGBHex;
          report(id, Picked, 1);
        }, () => report(id, Picked, 0));
      });
    },
    // The hue/saturation field or the luminance bar: where the left button
    // presses and drags, from the corner of its scales (its first child).
    plane(element, id) {
      const press = (e) => {
        const r = element.firstElementChild.getBoundingClientRect();
        report(id, PlanePress, Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top));
      };
      element.addEventListener('pointerdown', (e) => {
        if (e.button !== 0) return;
        element.setPointerCapture(e.pointerId);
        press(e);
      });
      element.addEventListener('pointermove', (e) => {
        if ((e.buttons & 1) && element.hasPointerCapture(e.pointerId)) press(e);
      });
      partKeys(element, id, PartKey);
    },
    // A field of a dialog: its text changed, the focus gone, its keys.
    text(element, id) {
      element.addEventListener('input', () => report(id, Edited));
      element.addEventListener('blur', () => report(id, Finished));
      partKeys(element, id, PartKey);
    },
    // A dialog's keys that none of its parts kept, as they rise to it.
    dialogkeys(element, id) {
      partKeys(element, id, PartKey);
    },
  };

  for (const query of ['(prefers-color-scheme: dark)', '(forced-colors: active)'])
    matchMedia(query).addEventListener('change', () => report(0, ColorsChanged));

  return {
    // Makes the element known as the control of that number, and reports
    // the events of those kinds; the keys and focus of every control come
    // through its form.
    listen(element, id, what) {
      ids.set(element, id);
      for (const kind of what.split(' ').filter((k) => k)) kinds[kind](element, id);
    },
    // A button's click as a task of its own, after the event that asked
    // for it has been answered: so that a key which clicks is taken before
    // the click waits for a dialog.
    clickLater(element) {
      queueMicrotask(() => element.click());
    },
    // [width, height] of a text: the height is the font's ascent and
    // descent, the same for every text, so measured once per font. Engines
    // round the ascent and descent each their own way (Firefox up), so they
    // are measured at a hundred times the size, where rounding is lost.
    measure(font, text) {
      canvas = canvas || document.createElement('canvas');
      const context = canvas.getContext('2d');
      if (!heights.has(font)) {
        context.font = font.replace(/^([0-9.]+)px/, (_, size) => `${size * 100}px`);
        const m = context.measureText('0');
        heights.set(font, (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / 100);
      }
      context.font = font;
      return [context.measureText(text).width, heights.get(font)];
    },
    lineHeight(font) {
      return heights.has(font) ? heights.get(font) : this.measure(font, '0')[1];
    },
    ignore() {},
    // The cells of a grid of wells, in rows of `columns`, each at its
    // rectangle (left, top, width, height; CSS pixels), its id the grid's
    // and its number.
    wells(grid, rects, columns) {
      let row = null;
      for (let i = 0; i < rects.length / 4; ++i) {
        if (i % columns === 0) {
          row = document.createElement('div');
          row.className = 'vcl-wells-row';
          row.setAttribute('role', 'row');
          grid.append(row);
        }
        const well = document.createElement('div');
        well.className = 'vcl-well';
        well.id = `${grid.id}-${i}`;
        well.setAttribute('role', 'gridcell');
        const [left, top, width, height] = rects.subarray(4 * i, 4 * i + 4);
        well.style.cssText = `left: ${left}px; top: ${top}px; width: ${width}px; height: ${height}px`;
        row.append(well);
      }
    },
    // The wells' colors (CSS, space-separated) and names (one a line), the
    // chosen well (-1 for none) and the keyboard's.
    showWells(grid, colors, names, marked, cursor) {
      const wells = grid.querySelectorAll('.vcl-well');
      // No colors: they and the names are as shown.
      colors = colors && colors.split(' ');
      names = names && names.split('\n');
      wells.forEach((well, i) => {
        if (colors) {
          well.style.backgroundColor = colors[i];
          well.setAttribute('aria-label', names[i]);
        }
        well.setAttribute('aria-selected', i === marked ? 'true' : 'false');
        well.classList.toggle('vcl-cursor', i === cursor);
      });
      grid.setAttribute('aria-activedescendant', wells[cursor].id);
    },
    // A canvas painted with the program's pixels, RGBA, row by row.
    paint(canvas, pixels) {
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), canvas.width, canvas.height), 0, 0);
    },
    canPick() {
      return typeof EyeDropper == 'function';
    },
    // The keyboard never rests on a dialog itself, where a click beside
    // its controls leaves it: its default button takes it, as on a desktop.
    keepFocus(dialog, button) {
      dialog.addEventListener('focus', () => button.focus());
    },
    // A dialog that has closed leaves the page.
    remove(e) {
      e.target.remove();
    },
    // Resolves with a dialog's return value as it closes. Closed by the
    // user's act (a button of its form, or finish from a key), it resolves
    // within that act: the program goes on while the act still counts as
    // the user's, which WebKit asks of a write to the clipboard, and no
    // longer holds in the close event that follows.
    closed(dialog) {
      return new Promise((resolve) => {
        const finish = (value) => {
          if (dialog.open) dialog.close(value);
          resolve(dialog.returnValue);
        };
        finishing.set(dialog, finish);
        dialog.addEventListener('submit', (e) => {
          e.preventDefault();
          finish(e.submitter ? e.submitter.value : '');
        });
        dialog.addEventListener('close', () => resolve(dialog.returnValue), {once: true});
      });
    },
    // Closes a dialog with that return value, for a key the program took.
    finish(dialog, value) {
      finishing.get(dialog)(value);
    },
  };
})();
