// Turning the phone in the middle of a level: the page follows (portrait 390x844 to landscape 844x390 and back),
// the board stays on screen, and a move tapped in each orientation happens.
const CAPACITY = 4;

// Any move the rules allow on the board as the game reports it: the top run onto an empty column or the same kind.
export function anyMove(columns) {
  for (const from of columns) {
    const figures = from.figures;
    if (figures.length === 0 || figures[figures.length - 1].role === 'question') {
      continue;
    }
    const kind = figures[figures.length - 1].kind;
    for (const to of columns) {
      if (to.index === from.index || to.spare || to.figures.length >= CAPACITY) {
        continue;
      }
      const top = to.figures[to.figures.length - 1];
      if (!top || top.kind === kind) {
        return [from.index, to.index];
      }
    }
  }
  return null;
}

// helpers: { state, waitFor, tapColumn, fail(message) }. Returns what it saw for the summary.
export async function turnThePhone(page, helpers, shots) {
  const { state, waitFor, tapColumn, fail } = helpers;
  const seen = [];
  for (const viewport of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
    await page.setViewportSize(viewport);
    const label = `${viewport.width}x${viewport.height}`;
    // The game follows the page's new size in its next frames.
    const before = await waitFor(`the game to follow the turn to ${label}`, (s) => s.lifted === null);
    await page.waitForTimeout(300);
    const points = await page.evaluate(() => window.glimmerstack.columnScreenPoints());
    for (const [x, y] of points) {
      if (!(x > 0 && x < viewport.width && y > 0 && y < viewport.height)) {
        fail(`after the turn to ${label} a column stands at ${x},${y}, off the screen`);
      }
    }
    const move = anyMove(before.columns);
    if (!move) {
      fail(`no move to make on the board at ${label}`);
    }
    const depth = before.undoDepth;
    await tapColumn(move[0]);
    await waitFor(`a figure lifted from column ${move[0]} at ${label}`, (s) => s.lifted && s.lifted.from === move[0]);
    await tapColumn(move[1]);
    await waitFor(`the move ${move[0]} to ${move[1]} at ${label}`, (s) => s.lifted === null && s.undoDepth === depth + 1);
    if (shots) {
      await page.screenshot({ path: shots(label) });
    }
    seen.push({ viewport: label, move, columns: points.length });
  }
  return seen;
}
