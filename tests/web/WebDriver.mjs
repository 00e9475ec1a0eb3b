// A small W3C WebDriver client over the driver's HTTP endpoint, for the
// browsers puppeteer does not drive (WebKitGTK through WebKitWebDriver): a
// session, navigation, scripts, elements, key and pointer actions, and
// screenshots. Each call throws the driver's error with its message.

// The keys WebDriver names by code points of its own.
export const kKeys = { Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Shift: '\uE008', Control: '\uE009' };

// The key WebDriver gives an element reference under.
const kElement = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverSession {
  // A new session on the driver at `driver` (http://host:port).
  static async Start(driver, capabilities) {
    const answer = await Call(driver, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    return new WebDriverSession(driver, answer.sessionId, answer.capabilities);
  }

  constructor(driver, id, capabilities) {
    this.driver = driver;
    this.id = id;
    this.capabilities = capabilities;
  }

  Command(method, path, body) {
    return Call(this.driver, method, `/session/${this.id}${path}`, body);
  }

  Navigate(url) {
    return this.Command('POST', '/url', { url });
  }

  Url() {
    return this.Command('GET', '/url');
  }

  // A function's body run in the page with `args`, returning its value (the
  // value of a promise it returns, once settled).
  Execute(body, ...args) {
    return this.Command('POST', '/execute/sync', { script: body, args });
  }

  // Until `body` (run in the page with `args`) returns a true value, asked
  // every 50 ms; fails after `timeout` milliseconds with `what`. The asking
  // is done from here: a page's policy may forbid making functions of texts.
  async WaitFor(what, body, args = [], timeout = 15000) {
    for (const end = Date.now() + timeout; ;) {
      const value = await this.Execute(body, ...args).catch(() => undefined);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }

  async Find(selector) {
    const found = await this.Command('POST', '/element', { using: 'css selector', value: selector });
    return found[kElement];
  }

  async Click(selector) {
    return this.Command('POST', `/element/${await this.Find(selector)}/click`, {});
  }

  // Key presses in order; a key named in kKeys may be held down with others
  // as [modifier, key].
  Keys(...presses) {
    const actions = [];
    for (const press of presses) {
      const [held, key] = Array.isArray(press) ? press : [null, press];
      if (held) actions.push({ type: 'keyDown', value: held });
      actions.push({ type: 'keyDown', value: key }, { type: 'keyUp', value: key });
      if (held) actions.push({ type: 'keyUp', value: held });
    }
    return this.Command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  async Close() {
    await this.Command('DELETE', '');
  }
}

async function Call(driver, method, path, body) {
  const response = await fetch(`${driver}${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = JSON.parse(await response.text() || '{}');
  if (!response.ok || answer.value?.error)
    throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error ?? response.status}: ${answer.value?.message ?? ''}`);
  return answer.value;
}
