"""prompt() shows its default text selected, as Chromium does: typing
replaces it, and Return takes what was typed."""

import tempfile

import harness


def test_typing_replaces_the_prompts_default_text(launch, screen):
    root = tempfile.mkdtemp(prefix="ravelune-prompt-")
    harness.write_files(root, {
        "index.html": "<title>Asking</title><script>setTimeout(() => {"
                      " document.title = 'got ' + prompt('Name?',"
                      " 'the default'); }, 300);</script>",
    })
    shell = launch("--url=file://%s/index.html" % root, debug=False)
    prompt = screen.wait_dialog("This page says")
    window = screen.browser_windows()[0]
    screen.type(prompt, "typed")
    screen.key(prompt, "Return")
    shell.wait_caption(window, "got typed")
    screen.close(window)
    assert shell.wait_exit() == 0
