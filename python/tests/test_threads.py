"""Calls from many threads at once give every thread its own answers: the
library's work buffers are per thread and the long calls run without the
interpreter lock."""
import concurrent.futures
import random
import threading

import lexivor


def test_many_threads_many_functions():
    rng = random.Random(7)
    amounts = [f"{rng.randrange(10**12)}.{rng.randrange(100):02d}" for _ in range(2000)]
    paths = [f"C:\\D{i}\\F{i % 1000}.X{i % 7}" for i in range(2000)]
    texts = [" ".join("w" * (i % 5 + 1) for _ in range(i % 40)) for i in range(2000)]
    expected = ([lexivor.amount_in_words(a) for a in amounts],
                [lexivor.split_path(p) for p in paths],
                [lexivor.tokens(t, " ") for t in texts],
                [lexivor.to_name(t) for t in texts])

    def work(seed):
        order = list(range(2000))
        random.Random(seed).shuffle(order)
        for i in order:
            assert lexivor.amount_in_words(amounts[i]) == expected[0][i]
            assert lexivor.split_path(paths[i]) == expected[1][i]
            assert lexivor.tokens(texts[i], " ") == expected[2][i]
            assert lexivor.to_name(texts[i]) == expected[3][i]
        return lexivor.amount_in_words_many(amounts) == expected[0]

    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        assert all(pool.map(work, range(16)))


def test_counting_a_100_mb_text_in_threads():
    text = b"word \t" * (100 * 1024 * 1024 // 6)
    words = len(text) // 6
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        counts = list(pool.map(lexivor.count_words, [text] * 4))
        breaks = list(pool.map(lexivor.count_breaks, [text] * 2))
    assert counts == [words] * 4
    assert breaks == [2 * words] * 2
    assert lexivor.count_words(text.decode("ascii")) == words


def test_images_drawn_in_threads(tmp_path):
    def work(i):
        with lexivor.Image(120, 40) as image:
            image.draw(5, 5, f"thread {i}", size=14)
            path = tmp_path / f"t{i}.png"
            image.save_png(path)
            return path.read_bytes()[:8]

    with concurrent.futures.ThreadPoolExecutor(6) as pool:
        assert set(pool.map(work, range(12))) == {b"\x89PNG\r\n\x1a\n"}


def test_counting_lets_other_threads_run():
    # While count_words reads the bytearray it holds it exported, so a resize
    # fails; another thread can only see that failure if the call let go of
    # the interpreter lock while it counted.
    text = bytearray(b"word " * (20 * 1024 * 1024))
    seen_inside = False

    def resize_fails():
        try:
            text.append(0x20)
        except BufferError:
            return True
        text.pop()
        return False

    worker = threading.Thread(target=lambda: [lexivor.count_words(text) for _ in range(20)])
    worker.start()
    while worker.is_alive() and not seen_inside:
        seen_inside = resize_fails()
    worker.join()
    assert seen_inside
