// One triangle over the whole viewport, made from the vertex index alone:
// no buffer to bind. (The version line comes from SampleResolve.)
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
