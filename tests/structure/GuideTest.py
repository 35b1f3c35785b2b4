#!/usr/bin/env python3
"""The photographer's guide (README.md and docs/*.md) held to the program: every picture a page
shows is in docs/ and is one a journey names as the guide's (tests/journey, Journey::GuideShot),
every picture in docs/ is shown by a page, every link between the pages reaches a page and a
heading that are there, and every message the messages page quotes in its headings is one the
program's own sources hold, word for word ("…" standing for what the program fills in).

    GuideTest.py ROOT
"""
import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else pathlib.Path.cwd()
DOCS = ROOT / "docs"
PROGRAM_FOLDERS = ["album", "app", "brander", "canvas", "collage", "core", "export", "gallery", "images",
                   "imaging", "looks", "model", "modules", "online", "ordering", "persistence", "platform",
                   "slideshow", "ui"]


def pages():
    return [ROOT / "README.md"] + sorted(DOCS.glob("*.md"))


def text(path):
    return path.read_text(encoding="utf-8")


def without_code(markdown):
    """The page without its code blocks and code spans, where brackets are no links."""
    markdown = re.sub(r"```.*?```", "", markdown, flags=re.S)
    return re.sub(r"`[^`\n]*`", "", markdown)


def links(markdown):
    """(is a picture, target) of every link of the page."""
    return [(bang == "!", target) for bang, target in re.findall(r"(!?)\[[^\]]*\]\(([^)\s]+)\)", without_code(markdown))]


def anchor(heading):
    """The anchor a heading gets: lower case, punctuation but hyphens dropped, spaces as hyphens."""
    words = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return words.replace(" ", "-")


def anchors(markdown):
    return {anchor(h) for h in re.findall(r"^#{1,6} +(.+?) *$", without_code(markdown), flags=re.M)}


def journey_names():
    """Every name the journeys' sources quote that could name a picture: lower-case words joined
    by hyphens ("album-planner")."""
    names = set()
    for source in (ROOT / "tests" / "journey").glob("*.[ch]*"):
        names.update(re.findall(r'"([a-z0-9]+(?:-[a-z0-9]+)*)"', text(source)))
    return names


def program_texts():
    """The program's string literals, those written one after the other joined, with their escapes
    read and their white space folded."""
    literal = r'"(?:[^"\\\n]|\\.)*"'
    run = re.compile(r"(?:%s\s*)+" % literal)
    texts = []
    for folder in PROGRAM_FOLDERS:
        for source in (ROOT / folder).rglob("*"):
            if source.suffix not in (".h", ".cpp"):
                continue
            for match in run.finditer(text(source)):
                joined = "".join(piece[1:-1] for piece in re.findall(literal, match.group(0)))
                joined = re.sub(r"\\u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), joined)
                joined = joined.replace('\\"', '"').replace("\\n", " ").replace("\\t", " ").replace("\\\\", "\\")
                texts.append(" ".join(joined.split()))
    return "\n".join(texts)


class Guide(unittest.TestCase):
    def test_every_picture_a_page_shows_is_in_docs_and_made_by_a_journey(self):
        made = journey_names()
        for page in pages():
            for picture, target in links(text(page)):
                if not picture:
                    continue
                with self.subTest(page=page.name, picture=target):
                    file = (page.parent / target).resolve()
                    self.assertTrue(file.is_file(), f"{page.name} shows {target}, which is not there")
                    self.assertEqual(file.parent, DOCS, f"{target}: the guide's pictures are kept in docs/")
                    self.assertTrue(file.stem in made, f"{target} is made by no journey (Journey::GuideShot)")

    def test_every_picture_in_docs_is_shown_by_a_page(self):
        shown = set()
        for page in pages():
            shown.update((page.parent / target).resolve() for picture, target in links(text(page)) if picture)
        for file in sorted(DOCS.glob("*.png")):
            with self.subTest(picture=file.name):
                self.assertTrue(file.resolve() in shown, f"docs/{file.name} is shown by no page")

    def test_every_link_between_the_pages_reaches_a_page_and_a_heading(self):
        for page in pages():
            for picture, target in links(text(page)):
                if picture or re.match(r"[a-z]+:", target):
                    continue
                with self.subTest(page=page.name, link=target):
                    path, _, heading = target.partition("#")
                    file = (page.parent / path).resolve() if path else page
                    self.assertTrue(file.exists(), f"{page.name} links to {path}, which is not there")
                    if heading and file.suffix == ".md":
                        self.assertTrue(heading in anchors(text(file)), f"{file.name} has no heading #{heading}")

    def test_every_message_the_guide_quotes_is_the_programs(self):
        program = program_texts()
        messages = text(DOCS / "messages.md")
        quoted = re.findall(r'^#{2,6} +"(.+)" *$', messages, flags=re.M)
        self.assertGreater(len(quoted), 40, "the messages page quotes the program's messages in its headings")
        for message in quoted:
            with self.subTest(message=message):
                for piece in message.split("…"):
                    piece = " ".join(piece.split())
                    if len(piece) >= 4:
                        self.assertTrue(piece in program, f"the program says no \"{piece}\"")


if __name__ == "__main__":
    unittest.main(verbosity=1)
