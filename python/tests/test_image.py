"""Text drawn onto an Image with SUPERPRINT and JUSTIFYLINE, saved as PNG."""
import struct

import pytest

import lexivor

WHITE = 0xFFFFFF


def inked(image):
    """The pixels that are not the white background."""
    return {(x, y) for y in range(image.height) for x in range(image.width)
            if image.pixel(x, y) != WHITE}


def test_draw_and_save(tmp_path):
    with lexivor.Image(200, 60) as image:
        assert (image.width, image.height) == (200, 60)
        assert not inked(image)
        lexivor.draw(image, 10, 10, "Caf\xe9 \u20ac 12", size=16, color="BrightRed")
        ink = inked(image)
        assert ink and all(10 <= x < 200 and y >= 10 for x, y in ink)
        assert any(image.pixel(x, y) & 0xFF > 0x80 for x, y in ink)  # red
        path = tmp_path / "text.png"
        image.save_png(path)
        data = path.read_bytes()
        assert data[:8] == b"\x89PNG\r\n\x1a\n"
        assert struct.unpack(">II", data[16:24]) == (200, 60)
        image.save_png(str(tmp_path / "again.png"))
        image.save_png(bytes(tmp_path / "bytes.png"))


def test_str_and_bytes_draw_the_same():
    pictures = []
    for text in ("\xe9t\xe9 \u20ac", b"\xe9t\xe9 \x80"):
        with lexivor.Image(100, 30) as image:
            image.draw(2, 2, text, font=b"Arial", style="bold", effect="raised")
            pictures.append(sorted(inked(image)))
    assert pictures[0] == pictures[1] and pictures[0]


def test_justify_fills_the_width():
    with lexivor.Image(300, 40) as wide, lexivor.Image(300, 40) as narrow:
        lexivor.justify(wide, 0, 5, 290, "a b c d", size=12)
        narrow.justify(0, 5, 0, "a b c d", size=12)
        assert max(x for x, _ in inked(wide)) > 250
        assert max(x for x, _ in inked(narrow)) < 100


def test_bad_images_and_closed_ones():
    for width, height in ((0, 10), (10, -1), (40000, 10), (2**40, 10), (20000, 20000)):
        with pytest.raises(ValueError):
            lexivor.Image(width, height)
    with pytest.raises(ValueError):
        lexivor.Image(10, 10, background=0x1000000)
    image = lexivor.Image(10, 10)
    with pytest.raises(ValueError):
        image.pixel(10, 0)
    with pytest.raises(TypeError):
        image.draw(0, 0, None)
    with pytest.raises(UnicodeEncodeError):
        image.draw(0, 0, "\u0101")
    image.close()
    assert image.closed
    for call in (lambda: image.draw(0, 0, "x"), lambda: image.width,
                 lambda: image.save_png("/nonexistent/x.png")):
        with pytest.raises(ValueError):
            call()
    image.close()


def test_unwritable_file(tmp_path):
    with lexivor.Image(10, 10) as image:
        missing = tmp_path / "missing-folder" / "x.png"
        with pytest.raises(FileNotFoundError) as raised:
            image.save_png(missing)
        assert raised.value.filename == missing
        with pytest.raises(IsADirectoryError):
            image.save_png(tmp_path)
        with pytest.raises(ValueError):
            image.save_png("a\0b.png")
