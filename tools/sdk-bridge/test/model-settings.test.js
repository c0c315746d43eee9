// SPDX-FileCopyrightText: 2026 The tovictl developers
// SPDX-License-Identifier: GPL-2.0-or-later

'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const { defaultAddresses, isLoopbackHost, parseAddress } = require('../lib/model/address');
const { readSettings } = require('../lib/settings');
const { runBridge, startBridge, temporaryFolder } = require('./support/child');
const { ModelServer } = require('./support/modelServer');
const { test } = require('./support/timed');

const KEY = 'sk-0123456789';
const URL_HERE = 'http://127.0.0.1:9000';

test('the address of a model server is read as people write it', () => {
    for (const [text, base, shown] of [
        ['http://127.0.0.1:8080', 'http://127.0.0.1:8080', '127.0.0.1:8080'],
        ['127.0.0.1:8080', 'http://127.0.0.1:8080', '127.0.0.1:8080'],
        ['localhost:8080/', 'http://localhost:8080', 'localhost:8080'],
        ['http://localhost:8080/v1', 'http://localhost:8080', 'localhost:8080'],
        ['http://localhost:8080/v1/', 'http://localhost:8080', 'localhost:8080'],
        ['http://localhost:8080/v1/chat/completions', 'http://localhost:8080', 'localhost:8080'],
        ['http://localhost/llm/v1', 'http://localhost/llm', 'localhost/llm'],
        ['https://[::1]:8443', 'https://[::1]:8443', '[::1]:8443'],
        ['http://0.0.0.0:8080', 'http://127.0.0.1:8080', '127.0.0.1:8080'],
        ['http://[::]:8080/v1', 'http://[::1]:8080', '[::1]:8080'],
    ])
        assert.deepEqual(parseAddress(text), { base, shown, isLoopback: true }, text);
    assert.deepEqual(defaultAddresses().map(({ base }) => base), ['http://127.0.0.1:8080', 'http://127.0.0.1:9931', 'http://127.0.0.1:11434']);
});

test('what is no address of a model server is refused in words', () => {
    for (const [text, words] of [
        ['http://', /^must be the URL of a model server, such as http:\/\/127\.0\.0\.1:8080$/],
        ['http://a b', /^must be the URL/],
        ['ftp://localhost', /^must begin with http:\/\/ or https:\/\/$/],
        ['file:///etc/passwd', /^must begin with http/],
        ['http://ann:secret@localhost', /^must not contain a name or password; a key goes into LOOMRA_MODEL_KEY$/],
        ['http://localhost?key=secret', /^must not contain "\?" or "#"$/],
    ])
        assert.throws(() => parseAddress(text), ({ message }) => words.test(message) && !message.includes('secret'), text);
});

test('only addresses of this machine are loopback', () => {
    for (const host of ['localhost', 'LOCALHOST', '127.0.0.1', '127.9.8.7', '[::1]', '::1', '::ffff:127.0.0.1'])
        assert.equal(isLoopbackHost(host), true, host);
    for (const host of ['example.org', 'localhost.example.org', '127.0.0.1.example.org', '192.168.0.2', '10.0.0.1', '0.0.0.0',
        '[::]', '[::2]', '::ffff:10.0.0.1', ''])
        assert.equal(isLoopbackHost(host), false, host);
    // However it is spelt.
    assert.equal(parseAddress('http://0x7f000001:8080').isLoopback, true);
    assert.equal(parseAddress('http://0xa000001:8080').isLoopback, false);
});

test('by default the model server is looked for, and no key is sent to whatever is found', () => {
    assert.deepEqual(readSettings({ LOOMRA_MODEL_KEY: KEY, LOOMRA_MODEL_ALLOW_REMOTE: '1' }).model,
        { address: null, search: true, allowRemote: false, key: '' });
    for (const text of ['none', 'NONE', ' none '])
        assert.deepEqual(readSettings({ LOOMRA_MODEL_URL: text }).model,
            { address: null, search: false, allowRemote: false, key: '' });
    const { model } = readSettings({ LOOMRA_MODEL_URL: ` ${URL_HERE} `, LOOMRA_MODEL_KEY: ` ${KEY}\n` });
    assert.deepEqual([model.address.base, model.search, model.key], [URL_HERE, false, KEY]);
});

test('a server on another machine needs permission', () => {
    for (const allow of [undefined, '', '0', 'true', 'yes'])
        assert.throws(() => readSettings({ LOOMRA_MODEL_URL: 'http://192.168.0.2:8080', LOOMRA_MODEL_ALLOW_REMOTE: allow }),
            /^Error: LOOMRA_MODEL_URL names another machine, 192\.168\.0\.2:8080\. .* LOOMRA_MODEL_ALLOW_REMOTE=1$/, allow);
    const { model } = readSettings({ LOOMRA_MODEL_URL: 'http://192.168.0.2:8080', LOOMRA_MODEL_ALLOW_REMOTE: '1' });
    assert.deepEqual([model.address.base, model.allowRemote], ['http://192.168.0.2:8080', true]);
});

test('a bridge that would send prompts to another machine does not start', async () => {
    const { code, errors } = await runBridge({ LOOMRA_MODEL_URL: 'http://192.168.0.2:8080', LOOMRA_MODEL_KEY: KEY });
    assert.equal(code, 2);
    assert.match(errors, /names another machine/);
    assert.doesNotMatch(errors, new RegExp(KEY));
});

test('a key is read from a file that nobody else may read', (t) => {
    const file = path.join(temporaryFolder(t), 'key');
    const read = (more) => readSettings({ LOOMRA_MODEL_URL: URL_HERE, LOOMRA_MODEL_KEY_FILE: file, ...more }).model.key;
    assert.throws(() => read(), /^Error: LOOMRA_MODEL_KEY_FILE cannot be used: ENOENT/);
    fs.writeFileSync(file, `${KEY}\n`, { mode: 0o600 });
    assert.equal(read(), KEY);
    assert.equal(read({ LOOMRA_MODEL_KEY: 'other' }), 'other');
    for (const mode of [0o640, 0o604, 0o620, 0o602, 0o644]) {
        fs.chmodSync(file, mode);
        assert.throws(() => read(), /others may read it: chmod 600 /, mode.toString(8));
    }
    fs.chmodSync(file, 0o400);
    assert.equal(read(), KEY);
    fs.rmSync(file);
    fs.writeFileSync(file, 'k'.repeat(4097), { mode: 0o600 });
    assert.throws(() => read(), /longer than 4096 bytes/);
    fs.rmSync(file);
    fs.mkdirSync(file, { mode: 0o700 });
    assert.throws(() => read(), /key is not a regular file$/);
    fs.rmdirSync(file);
    execFileSync('mkfifo', ['-m', '600', file]);
    assert.throws(() => read(), /key is not a regular file$/);
    for (const text of ['two words', 'line\nbreak', 'umläut', 'null\0'])
        assert.throws(() => readSettings({ LOOMRA_MODEL_URL: URL_HERE, LOOMRA_MODEL_KEY: text }),
            ({ message }) => /may contain only visible ASCII/.test(message) && !message.includes(text), text);
});

test('the key goes to the named server, and nowhere else', async (t) => {
    const model = await ModelServer.start(t);
    model.reply = (exchange) => exchange.fail(401, { error: { message: `Invalid API key ${KEY}, sorry: ${KEY}` } });
    const bridge = await startBridge(t, { ...model.env, LOOMRA_MODEL_KEY: KEY });
    const client = await bridge.connect();
    const { error } = await client.request('chat', { message: 'Hello' });
    assert.equal(model.exchanges[0].headers.authorization, `Bearer ${KEY}`);
    assert.equal(error.code, 'MODEL_KEY');
    model.reply = (exchange) => exchange.fail(400, { error: { message: `Invalid API key ${KEY}, sorry: ${KEY}` } });
    assert.match((await client.request('chat', { message: 'Hello' })).error.message, /Invalid API key •••, sorry: •••$/);
    model.reply = (exchange) => exchange.send({ error: { message: KEY } });
    await client.request('chat', { message: 'Hello' });
    for (const method of ['getAppLogSummary', 'getSystemDashboard', 'getSystemReport', 'listModels', 'getTokenStatus', 'ping'])
        await client.request(method);
    await bridge.stop();
    assert.doesNotMatch(client.frames.join('\n'), new RegExp(KEY));
    assert.doesNotMatch(bridge.errors + bridge.output, new RegExp(KEY));
});

test('without a key no header is sent', async (t) => {
    const model = await ModelServer.start(t, { reply: (exchange) => exchange.answer('Hello') });
    await (await (await startBridge(t, model.env)).connect()).chat('Hello');
    assert.equal(model.exchanges[0].headers.authorization, undefined);
});
